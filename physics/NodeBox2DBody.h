#pragma once
// A scene node that owns one Box2D body and, on every update, copies the
// body's position and rotation into its own Transform, so that everything
// placed under it moves with the body. One Box2D metre is one scene unit.

#include <box2d/box2d.h>
#include <glm/vec2.hpp>

#include "core/Entity.h"

class Box2DWorld;

class NodeBox2DBody : public virtual Entity {
public:
    // Not owned; must outlive the node.
    Box2DWorld* world;
    // Null once destroyed.
    b2Body* body = nullptr;
    b2BodyDef bodyDef;
    // Per-axis limit of the linear velocity, scene units per second; -1 on an
    // axis means no limit.
    glm::vec2 maxVelocity{-1.0f, -1.0f};
    // The body angle last applied to the Transform, radians.
    float lastAngle = 0.0f;

    // The body starts at the world origin whatever the Transform holds; place
    // it with setTranslationPhysical.
    NodeBox2DBody(Box2DWorld* world, b2BodyType type);
    ~NodeBox2DBody() override;

    NodeBox2DBody(const NodeBox2DBody&) = delete;
    NodeBox2DBody& operator=(const NodeBox2DBody&) = delete;

    // Copies the body into the Transform and limits its velocity. Children
    // are not updated here.
    void update(Step* step) override;

    // Moves the Transform to (x, y, z) and the body to (x, y), keeping the
    // body's angle and velocity.
    void setTranslationPhysical(float x, float y, float z);
};
