#pragma once
// A light whose cone covers the whole sphere.

#include "render/Light.h"

class PointLight : public Light {
public:
    PointLight(glm::vec3 intensities, float ambientCoefficient, float attenuation, float cutoff);
};
