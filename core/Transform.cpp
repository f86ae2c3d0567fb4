/*
 * Implements the scene-graph node: child lists with parent links, update, render, load and unload
 * passes over the children, and lazily rebuilt matrices. Setters write a vector or quaternion,
 * raise the flags of the matrices they affect and call makeDirty through changeTail. Getters
 * rebuild only the flagged matrices. Children are owned, and the destructor releases or deletes
 * each one.
 */
#include "core/Transform.h"

#include <cmath>
#include <iterator>
#include <optional>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "core/Log.h"
#include "core/MatrixStack.h"
#include "core/NodeResource.h"

bool drawTransformAxes = false;

bool Transform::staticsPending = true;
ComponentShaderBase* Transform::axisShader = nullptr;
MeshInterface* Transform::axisMesh = nullptr;

Transform::Transform() {
    if (staticsPending) {
        staticsPending = false;
        buildStatics();
    }
}

// Works from the back. A child that is a NodeResource gives back one reference, which may or may
// not delete it; any other child is deleted outright.
Transform::~Transform() {
    while (!children.empty()) {
        NodeChild* child = children.back();
        if (auto* resource = dynamic_cast<NodeResource*>(child)) {
            resource->release();
        } else {
            delete child;
        }
        children.pop_back();
    }
}

Transform* Transform::adopt(NodeChild* node, bool underNewTransform, std::optional<unsigned> insertAt) {
    if (insertAt) {
        // This check runs before any change, so a throw leaves the tree as it was. A child moved
        // without a wrapper is counted once: with children a, b and c, moving b to index 2 is
        // allowed and puts it last.
        std::size_t sizeAfterRemoval = children.size() - (!underNewTransform && hasChild(node) ? 1 : 0);
        if (*insertAt > sizeAfterRemoval) throw std::out_of_range("Transform::insertChild index out of range");
    }
    if (auto* transform = dynamic_cast<Transform*>(node)) {
        if (hasAncestor(transform)) logError("Cannot parent a node to one of it's ancestors");
    }
    Transform* wrapper = nullptr;
    NodeChild* adopted = node;
    // With a wrapper, the node goes into a fresh Transform, and that wrapper is what this node
    // holds and what it returns. Otherwise the node is first taken out of this list, which does
    // nothing when it is absent, so it is moved rather than duplicated.
    if (underNewTransform) {
        wrapper = new Transform();
        wrapper->addChild(node, false);
        adopted = wrapper;
    } else {
        removeChild(node);
    }
    if (insertAt) {
        children.insert(children.begin() + *insertAt, adopted);
    } else {
        children.push_back(adopted);
    }
    adopted->addParent(this);
    return wrapper;
}

Transform* Transform::addChild(NodeChild* node, bool underNewTransform) {
    return adopt(node, underNewTransform, std::nullopt);
}

Transform* Transform::insertChild(NodeChild* node, unsigned index, bool underNewTransform) {
    adopt(node, underNewTransform, index);
    return nullptr;
}

// Drops the child and its parent link without deleting it, so the caller owns it from then on.
void Transform::removeChildAt(unsigned index) {
    if (index >= children.size()) throw std::out_of_range("Transform::removeChildAt index out of range");
    NodeChild* child = children[index];
    children.erase(children.begin() + index);
    child->removeParent(this);
}

// Searches from the back and removes only the last occurrence, returning its index or -1. For
// example, removing a from a, b, a removes index 2.
int Transform::removeChild(NodeChild* node) {
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (*it == node) {
            int position = static_cast<int>(std::distance(children.begin(), it.base()) - 1);
            children.erase(std::next(it).base());
            node->removeParent(this);
            return position;
        }
    }
    return -1;
}

bool Transform::hasChild(NodeChild* node) {
    if (node == nullptr || children.empty()) return false;
    for (NodeChild* child : children) {
        if (child == node) return true;
    }
    return false;
}

bool Transform::hasDescendant(NodeChild* node) {
    if (node == nullptr || children.empty()) return false;
    for (NodeChild* child : children) {
        if (child == node) return true;
        if (auto* transform = dynamic_cast<Transform*>(child)) {
            if (transform->hasDescendant(node)) return true;
        }
    }
    return false;
}

void Transform::update(Step* step) {
    // The loop runs by index and re-reads the size, so children appended during the pass are also
    // updated. If an update destroys this Transform, the expired pointer ends the loop before
    // freed children are read.
    const std::weak_ptr<char> alive = lifetime;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (auto* updatable = dynamic_cast<NodeUpdatable*>(children[i])) {
            updatable->update(step);
            if (alive.expired()) return;
        }
    }
}

void Transform::render(MatrixStack* stack, RenderOptions* options) {
    if (!visible) return;
    // The push and pop keep this node's matrix away from its siblings. An identity node skips the
    // multiply and leaves mvpDirty as it is.
    stack->pushMatrix();
    if (!isIdentity) {
        stack->currentModelMatrix = stack->currentModelMatrix * getModelMatrix();
        stack->mvpDirty = true;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (auto* renderable = dynamic_cast<NodeRenderable*>(children[i])) renderable->render(stack, options);
    }
    if (drawTransformAxes) drawAxes(stack, options);
    stack->popMatrix();
}

void Transform::load() {
    for (NodeChild* child : children) {
        if (auto* loadable = dynamic_cast<NodeLoadable*>(child)) loadable->load();
    }
    loaded = true;
}

void Transform::unload() {
    for (NodeChild* child : children) {
        if (auto* loadable = dynamic_cast<NodeLoadable*>(child)) loadable->unload();
    }
    loaded = false;
}

void Transform::addParent(Transform* parent) {
    // A second parent is logged but still recorded; only the first parent feeds
    // getCumulativeModelMatrix.
    if (!parents.empty()) logError("Transform should never have more than one parent");
    parents.push_back(parent);
    makeDirty();
}

void Transform::makeDirty() {
    if (dirty) return;
    dirty = true;
    for (NodeChild* child : children) child->makeDirty();
}

void Transform::printHierarchy(unsigned depth, bool last, std::vector<unsigned>* openLevels) {
    NodeChild::printHierarchy(depth, last, openLevels);
    // openLevels holds the depths that still have siblings to print. It is pushed only for a node
    // that is not last, and popped after that node's subtree.
    if (!last) openLevels->push_back(depth);
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->printHierarchy(depth + 1, i + 1 == children.size(), openLevels);
    }
    if (!last && !openLevels->empty()) openLevels->pop_back();
}

void Transform::changeTail() {
    isIdentity = false;
    makeDirty();
}

void Transform::translate(float x, float y, float z, bool relative) {
    translate(glm::vec3(x, y, z), relative);
}

void Transform::translate(glm::vec3 v, bool relative) {
    translationVector = relative ? translationVector + v : v;
    translationDirty = true;
    modelDirty = true;
    changeTail();
}

void Transform::scale(float x, float y, float z, bool relative) { scale(glm::vec3(x, y, z), relative); }

void Transform::scale(glm::vec3 v, bool relative) {
    scaleVector = relative ? scaleVector * v : v;
    scaleDirty = true;
    orientationScaleDirty = true;
    modelDirty = true;
    changeTail();
}

void Transform::rotate(glm::quat rotation, RotationSpace space) {
    // Object space multiplies on the right, turning about the node's own axes; World space
    // multiplies on the left, turning about the parent's axes.
    orientation = space == RotationSpace::Object ? orientation * rotation : rotation * orientation;
    orientationDirty = true;
    orientationScaleDirty = true;
    modelDirty = true;
    changeTail();
}

void Transform::rotate(float angleDegrees, float x, float y, float z, RotationSpace space) {
    // The axis is used as given. For example, 90 degrees about the unit z axis gives roughly
    // (0.707, 0, 0, 0.707) as w, x, y, z.
    float halfAngle = glm::radians(angleDegrees) / 2.0f;
    float s = std::sin(halfAngle);
    rotate(glm::quat(std::cos(halfAngle), x * s, y * s, z * s), space);
}

void Transform::setOrientation(glm::quat q) {
    orientation = q;
    orientationDirty = true;
    orientationScaleDirty = true;
    modelDirty = true;
    changeTail();
}

void Transform::reset() {
    translate(0.0f, 0.0f, 0.0f, false);
    scale(1.0f, 1.0f, 1.0f, false);
    setOrientation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The three setters above clear isIdentity, so it can only be set back after them.
    isIdentity = true;
    makeDirty();
}

glm::mat4 Transform::getTranslationMatrix() {
    if (translationDirty) {
        translationMatrix = glm::translate(glm::mat4(1.0f), translationVector);
        translationDirty = false;
    }
    return translationMatrix;
}

glm::mat4 Transform::getOrientationScaleMatrix() {
    if (orientationScaleDirty) {
        if (scaleDirty) {
            scaleMatrix = glm::scale(glm::mat4(1.0f), scaleVector);
            scaleDirty = false;
        }
        if (orientationDirty) {
            orientationMatrix = glm::mat4_cast(orientation);
            orientationDirty = false;
        }
        orientationScaleMatrix = orientationMatrix * scaleMatrix;
        orientationScaleDirty = false;
    }
    return orientationScaleMatrix;
}

glm::mat4 Transform::getModelMatrix() {
    if (modelDirty) {
        // Scale applies first, then rotation, then translation. With scale 2 and translation (1,
        // 0, 0), the point (1, 0, 0) maps to (3, 0, 0).
        modelMatrix = getTranslationMatrix() * getOrientationScaleMatrix();
        modelDirty = false;
    }
    return modelMatrix;
}

glm::mat4 Transform::getCumulativeModelMatrix() {
    // A root returns its own model matrix. Any other node computes its first parent's cumulative
    // matrix first, then caches the product until it is made dirty.
    if (parents.empty()) return getModelMatrix();
    if (dirty) {
        cumulativeModelMatrix = parents.front()->getCumulativeModelMatrix() * getModelMatrix();
        dirty = false;
    }
    return cumulativeModelMatrix;
}
