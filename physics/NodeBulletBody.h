#pragma once
// A scene node that owns one Bullet rigid body, built from a convex hull of
// a mesh's vertices, and copies the body's position and rotation into its
// own Transform on every update.

#include <btBulletDynamicsCommon.h>

#include "core/Entity.h"

class BulletWorld;
class MeshInterface;

class NodeBulletBody : public virtual Entity {
public:
    // Makes the next update copy the body even while it sleeps.
    bool needsToUpdate = true;
    // The body's position as last copied, and the start position of a body
    // made by createRigidBody.
    btVector3 internalPos{0.0f, 0.0f, 0.0f};
    // Not owned. The world may die first: it then takes the body away and
    // sets this to null.
    BulletWorld* world;
    // Owned with its motion state; the body's user pointer is this node.
    btRigidBody* body = nullptr;
    // Made by setColliderAsMesh. A caller that replaces it deletes the old
    // one; the node deletes the one it holds when it is destroyed.
    btCollisionShape* shape = nullptr;
    // Per-axis limit of the linear velocity; -1 on an axis means no limit.
    btVector3 maxVelocity{-1.0f, -1.0f, -1.0f};

    explicit NodeBulletBody(BulletWorld* world);
    // Takes the body out of the world when it is in it and deletes it with
    // its motion state and the node's shape.
    ~NodeBulletBody() override;

    NodeBulletBody(const NodeBulletBody&) = delete;
    NodeBulletBody& operator=(const NodeBulletBody&) = delete;

    // Adds a body on the current shape at internalPos with no rotation; a
    // mass of 0 makes it static. Refused without a shape or a world.
    virtual void createRigidBody(float mass, short group, short mask);
    // Moves the body's origin to (x, y, z), or by it when relative, and the
    // Transform with it; the world's bounds of the body follow while it is in
    // the world. Without a body only internalPos and the Transform move, so a
    // body made later starts there.
    virtual void translatePhysical(float x, float y, float z, bool relative);

    // Sets shape to a new convex hull of the mesh's vertex positions. The
    // previous shape is neither deleted nor replaced in an existing body.
    void setColliderAsMesh(MeshInterface* mesh);

    void update(Step* step) override;

protected:
    // Takes the body out of the world when it is in it, and deletes it with
    // its motion state.
    void destroyBody();

private:
    friend class BulletWorld;

    // Called by a dying world: the node keeps its shape but loses its body
    // and its world.
    void leaveWorld();
};
