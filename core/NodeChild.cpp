/*
 * Manages a node's list of parent transforms, which may hold duplicates. It answers ancestor
 * queries through every parent, while world position and depth follow only first parents upward.
 * printHierarchy writes one indented line per node, and makeDirty only sets a flag that subclasses
 * may widen.
 */
#include "core/NodeChild.h"

#include <iostream>
#include <typeinfo>

#include <glm/vec4.hpp>

#include "core/Log.h"
#include "core/Transform.h"

bool NodeChild::hasAncestor(Transform* node) {
    // Searches depth first through every parent, not only the first one.
    if (node == nullptr) return false;
    for (Transform* parent : parents) {
        if (parent == node || parent->hasAncestor(node)) return true;
    }
    return false;
}

void NodeChild::addParent(Transform* parent) {
    // Duplicates are allowed, and makeDirty is virtual, so subclasses see every new parent.
    parents.push_back(parent);
    makeDirty();
}

void NodeChild::removeParent(Transform* parent) {
    // Only the last matching entry is removed, so a parent added twice stays listed once.
    for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
        if (*it == parent) {
            parents.erase(std::next(it).base());
            return;
        }
    }
}

Transform* NodeChild::firstParent() {
    if (parents.empty()) {
        logWarning("The list of parents was empty - Return nullptr");
        return nullptr;
    }
    return parents.front();
}

void NodeChild::makeDirty() { dirty = true; }

glm::vec3 NodeChild::getWorldPos(unsigned parentIndex) {
    // An out-of-range index gives the origin without touching worldPosition.
    if (parentIndex >= parents.size()) return glm::vec3(0.0f);
    Transform* t = parents[parentIndex];
    glm::vec3 pos;
    for (;;) {
        pos = t->translationVector;
        if (t->parents.empty()) break;
        t = t->parents.front();
        if (pos != glm::vec3(0.0f)) break;
    }
    if (!t->parents.empty()) {
        pos = glm::vec3(t->parents.front()->getCumulativeModelMatrix() * glm::vec4(pos, 1.0f));
    }
    worldPosition = pos;
    return pos;
}

void NodeChild::printHierarchy(unsigned depth, bool last, std::vector<unsigned>* openLevels) {
    std::string prefix;
    for (unsigned i = 1; i <= depth; ++i) {
        // The deepest level gets a two-byte branch mark, chosen by whether this node is its
        // parent's last child. A shallower level gets a bar only when it appears in openLevels,
        // otherwise two spaces.
        if (i == depth) {
            prefix += static_cast<char>(last ? 0xC0 : 0xC3);
            prefix += static_cast<char>(0xC4);
        } else {
            bool open = false;
            for (unsigned level : *openLevels) open = open || level == i;
            if (open) {
                prefix += static_cast<char>(0xB3);
                prefix += ' ';
            } else {
                prefix += "  ";
            }
        }
    }
    // typeid names are implementation-defined and may be mangled.
    std::cout << prefix << typeid(*this).name() << " " << static_cast<const void*>(this) << std::endl;
}

int NodeChild::ancestorDepth(unsigned parentIndex) {
    if (parentIndex >= parents.size()) return 0;
    int depth = 0;
    // Counts the transforms on the first-parent chain starting at parents[parentIndex]. For
    // example, a parent whose own parent is a root gives 2.
    for (Transform* t = parents[parentIndex]; t != nullptr; t = t->parents.empty() ? nullptr : t->parents.front()) {
        ++depth;
    }
    return depth;
}
