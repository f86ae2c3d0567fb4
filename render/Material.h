#pragma once
// Surface response of a mesh for the lighting components: a shininess
// exponent and a specular colour.

#include <glm/vec3.hpp>

#include "core/NodeResource.h"

class Material : public NodeResource {
public:
    float shininess;
    glm::vec3 specularColor;

    Material(float shininess, glm::vec3 specularColor, bool autoRelease = true)
        : NodeResource(autoRelease), shininess(shininess), specularColor(specularColor) {}
};
