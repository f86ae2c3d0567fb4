#pragma once
// Mix-in for members of the scene graph: the Transforms that hold the node,
// a dirty flag for its cached world data and its last known world position.

#include <vector>

#include <glm/vec3.hpp>

#include "core/Node.h"

class Transform;

class NodeChild : public virtual Node {
public:
    std::vector<Transform*> parents;
    bool dirty = true;
    glm::vec3 worldPosition{0.0f, 0.0f, 0.0f};

    virtual bool hasAncestor(Transform* node);
    virtual void addParent(Transform* parent);
    virtual void removeParent(Transform* parent);
    virtual Transform* firstParent();
    virtual void makeDirty();
    virtual glm::vec3 getWorldPos(unsigned parentIndex = 0);
    virtual void printHierarchy(unsigned depth, bool last, std::vector<unsigned>* openLevels);
    virtual int ancestorDepth(unsigned parentIndex = 0);
};
