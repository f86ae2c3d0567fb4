/*
 * Flags the light dirty whenever an update finds its world position moved, then updates the child
 * Transform.
 */
#include "render/Light.h"

#include "core/Transform.h"

Light::Light(glm::vec3 intensities, float ambientCoefficient, float attenuation, float cutoff, float coneAngle,
             glm::vec3 coneDirection)
    : intensities(intensities),
      ambientCoefficient(ambientCoefficient),
      attenuation(attenuation),
      cutoff(cutoff),
      coneAngle(coneAngle),
      coneDirection(coneDirection) {
    // Starting from the current position means only a later move counts.
    lastWorldPos = getWorldPos(0);
}

void Light::update(Step* step) {
    glm::vec3 pos = getWorldPos(0);
    if (pos != lastWorldPos) {
        lastWorldPos = pos;
        lightDirty = true;
    }
    childTransform->update(step);
}

void Light::unload() { lightDirty = true; }
