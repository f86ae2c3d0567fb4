#pragma once
// A camera that turns smoothly toward its yaw and pitch, closing a share of
// the remaining turn at every update, looks at the point one unit ahead of it
// (plus an offset) and projects with the window's aspect ratio.

#include <glm/gtc/quaternion.hpp>

#include "render/Camera.h"

class PerspectiveCamera : public Camera {
public:
    // Share of the remaining turn taken per update at full frame rate.
    float interpolation = 0.15f;
    // The Transform's orientation at the start of the last update.
    glm::quat lastOrientation{1.0f, 0.0f, 0.0f, 0.0f};
    // Position plus rotated forward vector, as of the last update.
    glm::vec3 lookAtSpot{0.0f, 0.0f, 0.0f};
    glm::vec3 lookAtOffset{0.0f, 0.0f, 0.0f};

    PerspectiveCamera();

    glm::mat4 getViewMatrix() override;
    // Uses the size of mainWindow.
    glm::mat4 getProjectionMatrix() override;
    // The projection for a window of the given size. A zero-sized (minimised)
    // window has no aspect ratio; it is drawn with aspect 1 instead of a
    // matrix of NaNs.
    glm::mat4 projectionForSize(unsigned width, unsigned height) const;
    void update(Step* step) override;
};
