/*
 * Passes an entity's node operations to an inner Transform it creates and owns: updates, loading
 * and dirtiness go to it, rendering reaches it only when visible, and parent links are kept on
 * both.
 */
#include "core/Entity.h"

#include "core/Transform.h"

Entity::Entity() : childTransform(new Transform()) {}

Entity::~Entity() {
    if (ownsChildTransform && childTransform != nullptr) {
        delete childTransform;
        ownsChildTransform = false;
    }
}

void Entity::update(Step* step) { childTransform->update(step); }

void Entity::render(MatrixStack* stack, RenderOptions* options) {
    if (visible) childTransform->render(stack, options);
}

void Entity::load() {
    childTransform->load();
    loaded = true;
}

void Entity::unload() {
    childTransform->unload();
    loaded = false;
}

void Entity::addParent(Transform* parent) {
    parents.push_back(parent);
    makeDirty();
    childTransform->addParent(parent);
}

void Entity::removeParent(Transform* parent) {
    NodeChild::removeParent(parent);
    // The qualified call runs NodeChild's version directly, skipping any override in Transform.
    childTransform->NodeChild::removeParent(parent);
}

void Entity::makeDirty() {
    dirty = true;
    childTransform->makeDirty();
}

void Entity::printHierarchy(unsigned depth, bool last, std::vector<unsigned>* openLevels) {
    // The entity line is printed as not last so the transform's line, given the real flag, closes
    // the branch.
    NodeChild::printHierarchy(depth, false, openLevels);
    childTransform->printHierarchy(depth, last, openLevels);
}
