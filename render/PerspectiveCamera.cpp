/*
 * Turns the camera part way toward its target orientation at each update, refreshes its rotated
 * axes and look-at point from the result, and builds a perspective projection from the field of
 * view and the window's aspect ratio.
 */
#include "render/PerspectiveCamera.h"

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "core/Engine.h"
#include "core/Step.h"
#include "core/Transform.h"

namespace {
// This is pi / 180; fieldOfView is given in degrees.
constexpr float kDegreesToRadians = 0.017453292f;
}

PerspectiveCamera::PerspectiveCamera() = default;

glm::mat4 PerspectiveCamera::getViewMatrix() {
    return glm::lookAt(position(), lookAtSpot + lookAtOffset, upVectorRotated);
}

glm::mat4 PerspectiveCamera::getProjectionMatrix() {
    int width = 0;
    int height = 0;
    if (mainWindow != nullptr) glfwGetWindowSize(mainWindow, &width, &height);
    return projectionForSize(static_cast<unsigned>(width), static_cast<unsigned>(height));
}

glm::mat4 PerspectiveCamera::projectionForSize(unsigned width, unsigned height) const {
    // Example: 1280x720 gives an aspect of 1.7778, while 0x720 gives 1.
    float aspect = width == 0 || height == 0 ? 1.0f : static_cast<float>(width) / static_cast<float>(height);
    return glm::perspective(fieldOfView * kDegreesToRadians, aspect, nearClip, farClip);
}

void PerspectiveCamera::update(Step* step) {
    lastOrientation = childTransform->orientation;
    float t = interpolation * static_cast<float>(currentDeltaTimeCorrection);
    // Slerps from the current orientation toward the target by t; for example, t = 0.15 closes 15%
    // of the remaining turn.
    glm::quat result = glm::slerp(lastOrientation, calcOrientation(), t);
    childTransform->setOrientation(result);

    forwardVectorRotated = result * forwardVectorLocal;
    rightVectorRotated = result * rightVectorLocal;
    upVectorRotated = result * upVectorLocal;
    lookAtSpot = position() + forwardVectorRotated;

    childTransform->update(step);
}
