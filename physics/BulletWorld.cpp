/*
 * Builds a Bullet dynamics world from a default collision configuration, a dispatcher on that
 * configuration, a DBVT broadphase and a sequential-impulse solver. The destructor tears these
 * down in reverse order. Body nodes register with the world, so the destructor can take their
 * bodies before deleting whatever else remains.
 */
#include "physics/BulletWorld.h"

#include "core/Step.h"
#include "physics/NodeBulletBody.h"

BulletWorld::BulletWorld(float gx, float gy, float gz)
    : collisionConfiguration(new btDefaultCollisionConfiguration(btDefaultCollisionConstructionInfo())),
      dispatcher(new btCollisionDispatcher(collisionConfiguration)),
      broadphase(new btDbvtBroadphase()),
      solver(new btSequentialImpulseConstraintSolver()),
      world(new btDiscreteDynamicsWorld(dispatcher, broadphase, solver, collisionConfiguration)) {
    world->setGravity(btVector3(gx, gy, gz));
}

BulletWorld::~BulletWorld() {
    // Removing a constraint updates both of its bodies, so the constraints go
    // while every body is still alive.
    for (int i = world->getNumConstraints() - 1; i >= 0; --i) {
        btTypedConstraint* constraint = world->getConstraint(i);
        world->removeConstraint(constraint);
        delete constraint;
    }
    // leaveWorld deletes each node's body and clears its world pointer. The loop below therefore
    // meets only objects no node owns.
    for (NodeBulletBody* node : bodyNodes) node->leaveWorld();
    bodyNodes.clear();
    for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* object = world->getCollisionObjectArray()[i];
        btRigidBody* body = btRigidBody::upcast(object);
        if (body != nullptr && body->getMotionState() != nullptr) delete body->getMotionState();
        world->removeCollisionObject(object);
        delete object;
    }
    // The world goes before the parts it was built on.
    delete world;
    delete solver;
    delete broadphase;
    delete dispatcher;
    delete collisionConfiguration;
}

void BulletWorld::update(Step* step) {
    // At most one fixed 1/60 s sub-step runs per call. A 0.05 s frame therefore advances the
    // simulation by only 1/60 s, while shorter frames accumulate until a sub-step is due.
    world->stepSimulation(static_cast<float>(step->deltaTime), 1, 1.0f / 60.0f);
}
