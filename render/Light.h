#pragma once
// A scene-graph entity carrying one light source's parameters for the
// lighting shaders. It watches its world position and raises lightDirty when
// that changes, so the light upload sends its values again; the scene clears
// the flag after each frame.

#include <glm/vec3.hpp>

#include "core/Entity.h"

class Light : public Entity {
public:
    // World position seen by the last update.
    glm::vec3 lastWorldPos{0.0f, 0.0f, 0.0f};
    bool lightDirty = true;
    // 1 = directional (position is then the direction towards the light);
    // anything else is a point light with an optional cone.
    int type = 0;
    glm::vec3 intensities;
    float ambientCoefficient;
    float attenuation;
    // Above 0, selects the cut-off attenuation formula.
    float cutoff;
    // Cone half-angle in degrees.
    float coneAngle;
    glm::vec3 coneDirection;

    void update(Step* step) override;
    // Only marks the light dirty, so that shaders loaded again receive it;
    // the child Transform and the loaded flag are left alone.
    void unload() override;

protected:
    Light(glm::vec3 intensities, float ambientCoefficient, float attenuation, float cutoff, float coneAngle,
          glm::vec3 coneDirection);
};
