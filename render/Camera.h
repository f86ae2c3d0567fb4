#pragma once
// A scene-graph entity that yields a view and a projection matrix. Its
// position is the world position of its own Transform, so a camera is placed
// and moved by the Transform that holds it. Angles are in degrees.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "core/Entity.h"

class Camera : public Entity {
public:
    glm::vec3 forwardVectorLocal{1.0f, 0.0f, 0.0f};
    glm::vec3 forwardVectorRotated{1.0f, 0.0f, 0.0f};
    // The yaw axis.
    glm::vec3 upVectorLocal{0.0f, 1.0f, 0.0f};
    glm::vec3 upVectorRotated{0.0f, 1.0f, 0.0f};
    // The pitch axis.
    glm::vec3 rightVectorLocal{0.0f, 0.0f, 1.0f};
    glm::vec3 rightVectorRotated{0.0f, 0.0f, 1.0f};
    // Vertical field of view.
    float fieldOfView = 60.0f;
    float pitch = 0.0f;
    float yaw = 0.0f;
    float nearClip = 1.0f;
    float farClip = 100.0f;

    virtual glm::mat4 getViewMatrix() = 0;
    virtual glm::mat4 getProjectionMatrix() = 0;
    // Window coordinates of a world point (origin bottom-left); z is the
    // clip-space depth, not divided by w.
    virtual glm::vec3 worldToScreen(glm::vec3 point, unsigned width, unsigned height);

    void update(Step* step) override;

    // The orientation that yaw and pitch describe.
    glm::quat calcOrientation();

protected:
    // The camera's position, read afresh from the tree.
    glm::vec3 position();
};
