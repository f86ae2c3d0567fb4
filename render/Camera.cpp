/*
 * Gives every camera a projection from world to window coordinates, an orientation from yaw and
 * pitch, and a position read from its Transform. Subclasses supply the matrices.
 */
#include "render/Camera.h"

#include <glm/vec4.hpp>

#include "core/Transform.h"

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
}

glm::vec3 Camera::worldToScreen(glm::vec3 point, unsigned width, unsigned height) {
    glm::vec4 clip = getProjectionMatrix() * getViewMatrix() * glm::vec4(point, 1.0f);
    // The perspective divide maps x into the range -1 to 1, which is then scaled to 0 to width.
    // Example: x_ndc 0 with width 800 gives 400.
    return glm::vec3((clip.x / clip.w + 1.0f) * static_cast<float>(width) * 0.5f,
                     (clip.y / clip.w + 1.0f) * static_cast<float>(height) * 0.5f, clip.z);
}

void Camera::update(Step* step) { childTransform->update(step); }

glm::quat Camera::calcOrientation() {
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    // Yaw is applied first, so pitch turns about the right axis as already yawed.
    q = glm::rotate(q, yaw * kDegreesToRadians, upVectorLocal);
    q = glm::rotate(q, pitch * kDegreesToRadians, rightVectorLocal);
    return q;
}

glm::vec3 Camera::position() { return childTransform->getWorldPos(0); }
