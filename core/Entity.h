#pragma once
// The standard scene object: it owns a child Transform under which everything
// that makes it up hangs, and forwards update, render, loading and parenting
// to that Transform.

#include <vector>

#include "core/NodeChild.h"
#include "core/NodeLoadable.h"
#include "core/NodeRenderable.h"
#include "core/NodeUpdatable.h"

class Transform;

class Entity : public virtual NodeUpdatable,
               public virtual NodeRenderable,
               public virtual NodeLoadable,
               public virtual NodeChild {
public:
    Transform* childTransform;
    bool ownsChildTransform = true;

    Entity();
    ~Entity() override;

    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    void update(Step* step) override;
    void render(MatrixStack* stack, RenderOptions* options) override;
    void load() override;
    void unload() override;
    void addParent(Transform* parent) override;
    void removeParent(Transform* parent) override;
    void makeDirty() override;
    void printHierarchy(unsigned depth, bool last, std::vector<unsigned>* openLevels) override;
};
