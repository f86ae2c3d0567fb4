#pragma once
// A camera with a box projection over a fixed rectangle around its position,
// looking along +z with +y up; for 2D scenes and the UI layer. Its direction
// never changes, so yaw, pitch and field of view play no part in it.

#include "render/Camera.h"

class OrthographicCamera : public Camera {
public:
    // Bounds relative to the camera's position: world x from P.x + left to
    // P.x + right spans the viewport from its left to its right edge.
    float left;
    float top;
    float bottom;
    float right;

    OrthographicCamera(float left, float right, float bottom, float top, float near, float far);

    glm::mat4 getViewMatrix() override;
    glm::mat4 getProjectionMatrix() override;
    void update(Step* step) override;
};
