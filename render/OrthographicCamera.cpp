#include "render/OrthographicCamera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "core/Transform.h"

OrthographicCamera::OrthographicCamera(float left, float right, float bottom, float top, float near, float far)
    : left(left), top(top), bottom(bottom), right(right) {
    forwardVectorRotated = glm::vec3(0.0f, 0.0f, 1.0f);
    rightVectorRotated = glm::vec3(1.0f, 0.0f, 0.0f);
    nearClip = near;
    farClip = far;
}

glm::mat4 OrthographicCamera::getViewMatrix() {
    glm::vec3 p = position();
    return glm::lookAt(p, p + forwardVectorRotated, upVectorRotated);
}

// Looking along +z turns the view's right-hand axis to world -x; negating the
// horizontal bounds puts world P.x + left at the viewport's left edge again.
glm::mat4 OrthographicCamera::getProjectionMatrix() {
    return glm::ortho(-left, -right, bottom, top, nearClip, farClip);
}

void OrthographicCamera::update(Step* step) { childTransform->update(step); }
