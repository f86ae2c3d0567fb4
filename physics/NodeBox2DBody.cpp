#include "physics/NodeBox2DBody.h"

#include <cmath>

#include "core/Transform.h"
#include "physics/Box2DWorld.h"

namespace {

// Body turns smaller than this are held back until they add up past it.
constexpr float kAngleThreshold = 0.00005f;
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

NodeBox2DBody::NodeBox2DBody(Box2DWorld* world, b2BodyType type) : world(world) {
    bodyDef.type = type;
    body = world->world->CreateBody(&bodyDef);
}

NodeBox2DBody::~NodeBox2DBody() {
    if (world != nullptr && body != nullptr) world->world->DestroyBody(body);
    body = nullptr;
    world = nullptr;
}

void NodeBox2DBody::update(Step*) {
    // Static bodies never count as awake in this Box2D release, although
    // they never sleep either; they are copied like awake ones.
    if (body == nullptr || (!body->IsAwake() && body->GetType() != b2_staticBody)) return;

    const b2Vec2 position = body->GetPosition();
    childTransform->translate(position.x, position.y, childTransform->translationVector.z, false);

    b2Vec2 velocity = body->GetLinearVelocity();
    if (maxVelocity.x != -1.0f && std::fabs(velocity.x) > std::fabs(maxVelocity.x)) {
        velocity.x = (velocity.x >= 0.0f ? 1.0f : -1.0f) * maxVelocity.x;
    }
    if (maxVelocity.y != -1.0f && std::fabs(velocity.y) > maxVelocity.y) {
        velocity.y = (velocity.y >= 0.0f ? 1.0f : -1.0f) * maxVelocity.y;
    }
    body->SetLinearVelocity(velocity);

    const float angle = body->GetAngle();
    const float change = angle - lastAngle;
    if (std::fabs(change) > kAngleThreshold) {
        childTransform->rotate(change * kDegreesPerRadian, 0.0f, 0.0f, 1.0f, RotationSpace::Object);
        lastAngle = angle;
    }
}

void NodeBox2DBody::setTranslationPhysical(float x, float y, float z) {
    childTransform->translate(x, y, z, false);
    if (body != nullptr) body->SetTransform(b2Vec2(x, y), body->GetAngle());
}
