#pragma once
// A complete Bullet dynamics world (collision configuration, dispatcher,
// broadphase, solver) stepped by its owner. It lives outside the scene
// graph; body nodes copy their bodies into the scene.

#include <btBulletDynamicsCommon.h>

#include "core/NodeUpdatable.h"

class BulletWorld : public NodeUpdatable {
public:
    btDefaultCollisionConfiguration* collisionConfiguration;
    btCollisionDispatcher* dispatcher;
    btDbvtBroadphase* broadphase;
    btSequentialImpulseConstraintSolver* solver;
    btDiscreteDynamicsWorld* world;

    BulletWorld(float gx, float gy, float gz);
    // Deletes the constraints and collision objects (with their motion
    // states) still in the world, then the world's parts. Collision shapes
    // belong to whoever made them.
    ~BulletWorld() override;

    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // One sub-step of at most 1/60 s for the step's delta time.
    void update(Step* step) override;
};
