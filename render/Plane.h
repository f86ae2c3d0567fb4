#pragma once
// A mesh entity on a square quad of a given size, shifted by an offset (the
// offset is subtracted from every corner). It starts without a shader.

#include <glm/vec3.hpp>

#include "render/MeshEntity.h"

class Plane : public MeshEntity {
public:
    Plane(glm::vec3 offset, float size);

    virtual const char* typeName();
};
