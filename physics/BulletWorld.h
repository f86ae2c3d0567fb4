#pragma once
// A complete Bullet dynamics world (collision configuration, dispatcher,
// broadphase, solver) stepped by its owner. It lives outside the scene
// graph; body nodes copy their bodies into the scene.

#include <vector>

#include <btBulletDynamicsCommon.h>

#include "core/NodeUpdatable.h"

class NodeBulletBody;

class BulletWorld : public NodeUpdatable {
public:
    btDefaultCollisionConfiguration* collisionConfiguration;
    btCollisionDispatcher* dispatcher;
    btDbvtBroadphase* broadphase;
    btSequentialImpulseConstraintSolver* solver;
    btDiscreteDynamicsWorld* world;

    BulletWorld(float gx, float gy, float gz);
    // Deletes the constraints still in the world, takes their bodies from the
    // body nodes built on it that are still alive, deletes the other
    // collision objects (with their motion states) still in the world, then
    // the world's parts. Collision shapes belong to whoever made them.
    ~BulletWorld() override;

    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // One sub-step of at most 1/60 s for the step's delta time.
    void update(Step* step) override;

private:
    friend class NodeBulletBody;

    // Every live node built on this world. A node may outlive the world (an
    // element taken out of its layer belongs to its caller), so the world
    // must be able to reach the bodies that nodes own.
    std::vector<NodeBulletBody*> bodyNodes;
};
