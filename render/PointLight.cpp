/*
 * Builds a Light whose cone spans 360 degrees, with a zero direction.
 */
#include "render/PointLight.h"

PointLight::PointLight(glm::vec3 intensities, float ambientCoefficient, float attenuation, float cutoff)
    : Light(intensities, ambientCoefficient, attenuation, cutoff, 360.0f, glm::vec3(0.0f, 0.0f, 0.0f)) {}
