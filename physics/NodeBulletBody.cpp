#include "physics/NodeBulletBody.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/Log.h"
#include "core/Transform.h"
#include "physics/BulletWorld.h"
#include "render/MeshInterface.h"

namespace {

btScalar signOf(btScalar value) { return value >= 0.0f ? 1.0f : -1.0f; }

// Bullet gives a body its broadphase handle when it enters a world and takes
// it back when it leaves.
bool isInAWorld(const btRigidBody* body) { return body->getBroadphaseHandle() != nullptr; }

}  // namespace

NodeBulletBody::NodeBulletBody(BulletWorld* world) : world(world) {
    if (world != nullptr) world->bodyNodes.push_back(this);
}

NodeBulletBody::~NodeBulletBody() {
    destroyBody();
    if (world != nullptr) {
        std::vector<NodeBulletBody*>& nodes = world->bodyNodes;
        const auto listed = std::find(nodes.begin(), nodes.end(), this);
        if (listed != nodes.end()) nodes.erase(listed);
    }
    delete shape;
    shape = nullptr;
    world = nullptr;
}

void NodeBulletBody::destroyBody() {
    if (body == nullptr) return;
    // The world owns the constraints in it, and removing one updates both of
    // its bodies: a constraint on this body goes while the body still exists.
    // (A body lists its constraints only when they disable collisions between
    // the bodies they join, so the world's list is the one to search.)
    btDiscreteDynamicsWorld* dynamics = world->world;
    for (int i = dynamics->getNumConstraints() - 1; i >= 0; --i) {
        btTypedConstraint* constraint = dynamics->getConstraint(i);
        if (&constraint->getRigidBodyA() != body && &constraint->getRigidBodyB() != body) continue;
        dynamics->removeConstraint(constraint);
        delete constraint;
    }
    if (isInAWorld(body)) dynamics->removeRigidBody(body);
    delete body->getMotionState();
    delete body;
    body = nullptr;
}

void NodeBulletBody::leaveWorld() {
    destroyBody();
    world = nullptr;
}

void NodeBulletBody::setColliderAsMesh(MeshInterface* mesh) {
    auto* hull = new btConvexHullShape();
    for (const Vertex& vertex : mesh->vertices) hull->addPoint(btVector3(vertex.x, vertex.y, vertex.z), true);
    shape = hull;
}

void NodeBulletBody::createRigidBody(float mass, short group, short mask) {
    // Bullet dereferences the shape of every body it holds.
    if (shape == nullptr) {
        logWarning("Cannot create a rigid body without a collider shape");
        return;
    }
    if (world == nullptr) {
        logWarning("Cannot create a rigid body without a world");
        return;
    }
    btTransform start;
    start.setIdentity();
    start.setRotation(btQuaternion(0.0f, 0.0f, 0.0f));
    start.setOrigin(internalPos);
    auto* motionState = new btDefaultMotionState(start);

    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass != 0.0f && !shape->isConcave()) shape->calculateLocalInertia(mass, inertia);

    btRigidBody::btRigidBodyConstructionInfo info(mass, motionState, shape, inertia);
    body = new btRigidBody(info);
    world->world->addRigidBody(body, group, mask);
    body->setUserPointer(this);
}

void NodeBulletBody::translatePhysical(float x, float y, float z, bool relative) {
    const btVector3 offset(x, y, z);
    if (body == nullptr) {
        internalPos = relative ? internalPos + offset : offset;
        childTransform->translate(internalPos.x(), internalPos.y(), internalPos.z(), false);
        return;
    }
    btTransform& transform = body->getWorldTransform();
    transform.setOrigin(relative ? transform.getOrigin() + offset : offset);
    // A world that is not stepped would keep ray-testing the old place. A body
    // out of the world has no bounds there; adding it computes them afresh.
    if (isInAWorld(body)) world->world->updateSingleAabb(body);
    const btVector3& origin = transform.getOrigin();
    childTransform->translate(origin.x(), origin.y(), origin.z(), false);
}

void NodeBulletBody::update(Step*) {
    if (body == nullptr) return;
    const int state = body->getActivationState();
    if ((state == ISLAND_SLEEPING || state == DISABLE_SIMULATION) && !needsToUpdate) return;

    const btTransform& transform = body->getWorldTransform();
    const btQuaternion q = transform.getRotation();
    internalPos = transform.getOrigin();
    childTransform->translate(internalPos.x(), internalPos.y(), internalPos.z(), false);

    btVector3 velocity = body->getLinearVelocity();
    if (maxVelocity.x() != -1.0f && std::fabs(velocity.x()) > std::fabs(maxVelocity.x())) {
        velocity.setX(signOf(velocity.x()) * maxVelocity.x());
    }
    if (maxVelocity.y() != -1.0f && std::fabs(velocity.y()) > maxVelocity.y()) {
        velocity.setY(signOf(velocity.y()) * maxVelocity.y());
    }
    if (maxVelocity.z() != -1.0f && std::fabs(velocity.z()) > maxVelocity.z()) {
        velocity.setZ(signOf(velocity.z()) * maxVelocity.z());
    }
    body->setLinearVelocity(velocity);

    childTransform->setOrientation(glm::quat(q.w(), q.x(), q.y(), q.z()));
    needsToUpdate = false;
}
