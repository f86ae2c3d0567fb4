/*
 * Tests the parent and child bookkeeping of Transform. Adding with wrapping puts a new Transform
 * between the parent and the node, and adding a node again moves it to the end. Removing returns
 * the node's index, and inserting places a node at a given position. Ancestor cycles and second
 * parents are logged as errors, yet the operation still completes. makeDirty stops at a Transform
 * that is already dirty. Deleting a root deletes its subtree and releases the reference-counted
 * resources in it.
 */
#include <gtest/gtest.h>

#include "core/Entity.h"
#include "core/NodeResource.h"
#include "core/Transform.h"
#include "support/LogCapture.h"

namespace {
// The global instance is built during static initialization, before main and so before every test,
// which clears the flag once for the whole run.
struct NoGlStatics {
    NoGlStatics() { Transform::staticsPending = false; }
} noGlStatics;

// The smallest concrete NodeChild. Leaves still in a tree go with the tree, so a test deletes only
// the leaves it removed.
class Leaf : public virtual NodeChild {};

// A resource that reports its own deletion.
class CountedResource : public NodeResource, public virtual NodeChild {
public:
    explicit CountedResource(bool* deleted) : NodeResource(true), deleted_(deleted) {}
    // Writes through a flag that the test owns, so the deletion can still be seen after the object
    // is gone.
    ~CountedResource() override { *deleted_ = true; }

private:
    bool* deleted_;
};

class DeletionFlag : public Entity {
public:
    explicit DeletionFlag(bool* deleted) : deleted_(deleted) {}
    ~DeletionFlag() override { *deleted_ = true; }

private:
    bool* deleted_;
};
}  // namespace

TEST(TransformTree, AddChildWithWrappingPutsEntityUnderNewTransform) {
    Transform root;
    auto* entity = new Entity();
    // With wrapping, addChild returns the new wrapper, and both the entity and its childTransform
    // name that wrapper as their only parent.
    Transform* wrapper = root.addChild(entity, true);

    ASSERT_NE(wrapper, nullptr);
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0], wrapper);
    ASSERT_EQ(wrapper->children.size(), 1u);
    EXPECT_EQ(wrapper->children[0], entity);
    EXPECT_EQ(entity->parents, std::vector<Transform*>{wrapper});
    EXPECT_EQ(entity->childTransform->parents, std::vector<Transform*>{wrapper});
    EXPECT_EQ(wrapper->parents, std::vector<Transform*>{&root});
}

TEST(TransformTree, RepeatedAddMovesNodeToTheEnd) {
    Transform root;
    auto* a = new Leaf();
    auto* b = new Leaf();
    // Without wrapping there is no wrapper to return.
    EXPECT_EQ(root.addChild(a, false), nullptr);
    root.addChild(b, false);
    // a is not listed twice: it leaves its old position and goes after b, and it still has a
    // single parent.
    root.addChild(a, false);
    EXPECT_EQ(root.children, (std::vector<NodeChild*>{b, a}));
    EXPECT_EQ(a->parents, std::vector<Transform*>{&root});
}

TEST(TransformTree, RemoveChildReturnsPositionOrMinusOne) {
    Transform root;
    Leaf* nodes[4];
    for (auto& node : nodes) {
        node = new Leaf();
        root.addChild(node, false);
    }
    // A node that was never added leaves the list untouched and gives -1.
    Leaf stranger;
    EXPECT_EQ(root.removeChild(&stranger), -1);
    EXPECT_EQ(root.children.size(), 4u);

    EXPECT_EQ(root.removeChild(nodes[2]), 2);
    EXPECT_EQ(root.children, (std::vector<NodeChild*>{nodes[0], nodes[1], nodes[3]}));
    EXPECT_TRUE(nodes[2]->parents.empty());
    // Once removed, the node no longer belongs to root, so the test deletes it; the other three go
    // when root is destroyed.
    delete nodes[2];
}

TEST(TransformTree, RemoveChildAtTellsOnlyTheRemovedChild) {
    Transform root;
    auto* x = new Leaf();
    auto* y = new Leaf();
    auto* z = new Leaf();
    root.addChild(x, false);
    root.addChild(y, false);
    root.addChild(z, false);
    root.removeChildAt(1);
    EXPECT_EQ(root.children, (std::vector<NodeChild*>{x, z}));
    EXPECT_TRUE(y->parents.empty());
    EXPECT_EQ(z->parents, std::vector<Transform*>{&root});
    // After the removal only indices 0 and 1 exist.
    EXPECT_THROW(root.removeChildAt(2), std::out_of_range);
    delete y;
}

TEST(TransformTree, InsertChildPlacesAtIndexAndReturnsNull) {
    Transform root;
    auto* a = new Leaf();
    auto* b = new Leaf();
    auto* c = new Leaf();
    root.addChild(a, false);
    root.addChild(b, false);
    // Unlike addChild, insertChild returns null even when it wraps: c sits in a wrapper at index
    // 1, and b moves to index 2.
    EXPECT_EQ(root.insertChild(c, 1, true), nullptr);
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[0], a);
    EXPECT_TRUE(dynamic_cast<Transform*>(root.children[1])->hasChild(c));
    EXPECT_EQ(root.children[2], b);
    auto* d = new Leaf();
    // With 3 children, index 4 throws, and d is left with no parent, so nothing was attached
    // before the throw.
    EXPECT_THROW(root.insertChild(d, 4, false), std::out_of_range);
    EXPECT_TRUE(d->parents.empty());
    delete d;
}

TEST(TransformTree, ParentingErrorsAreLoggedAndTheOperationCompletes) {
    LogCapture log;
    Transform root;
    auto* child = new Transform();
    root.addChild(child, false);
    // This would make root its own ancestor. It is logged, but the child is still added, as the
    // next check shows.
    child->addChild(&root, false);
    EXPECT_TRUE(log.has(LogLevel::Error, "Cannot parent a node to one of it's ancestors"));
    EXPECT_TRUE(child->hasChild(&root));
    // Undo the cycle before the destructors run.
    child->removeChild(&root);

    Transform other;
    // The second parent is logged and then appended after root.
    other.addChild(child, false);
    EXPECT_TRUE(log.has(LogLevel::Error, "Transform should never have more than one parent"));
    EXPECT_EQ(child->parents, (std::vector<Transform*>{&root, &other}));
    // Detaching keeps other's destructor away from child, so only root's destructor deletes it.
    other.removeChild(child);
}

TEST(TransformTree, HasChildAndHasDescendant) {
    Transform root;
    auto* leaf = new Leaf();
    Transform* wrapper = root.addChild(leaf, true);
    EXPECT_TRUE(root.hasChild(wrapper));
    // The leaf sits inside a wrapper, so it is a descendant of root but not a direct child.
    EXPECT_FALSE(root.hasChild(leaf));
    EXPECT_TRUE(root.hasDescendant(leaf));
    EXPECT_FALSE(root.hasDescendant(nullptr));
    EXPECT_FALSE(root.hasChild(nullptr));
    Transform empty;
    EXPECT_FALSE(empty.hasDescendant(leaf));
}

TEST(TransformTree, MakeDirtyStopsAtDirtyTransform) {
    Transform root;
    auto* child = new Transform();
    root.addChild(child, false);
    child->dirty = false;
    root.dirty = true;
    // root is already dirty, so makeDirty returns without reaching the clean child.
    root.makeDirty();
    EXPECT_FALSE(child->dirty);
    root.dirty = false;
    // A clean root marks itself and passes the mark on to its child.
    root.makeDirty();
    EXPECT_TRUE(child->dirty);
}

TEST(TransformTree, DeletingRootDeletesSubtreeAndReleasesResources) {
    bool meshDeleted = false;
    bool entityDeleted = false;
    auto* root = new Transform();
    auto* mesh = new CountedResource(&meshDeleted);
    // The count of 1 stands for the tree's hold, so deleting the tree releases the last reference
    // and the mesh is deleted.
    mesh->referenceCount += 1;
    root->addChild(mesh, false);
    root->addChild(new DeletionFlag(&entityDeleted), true);
    delete root;
    EXPECT_TRUE(meshDeleted);
    EXPECT_TRUE(entityDeleted);
}

TEST(TransformTree, ResourceStillHeldElsewhereSurvivesTree) {
    bool deleted = false;
    auto* root = new Transform();
    auto* mesh = new CountedResource(&deleted);
    // Count 2 minus the tree's release leaves 1, and the final release() deletes the mesh and
    // returns true.
    mesh->referenceCount += 2;
    root->addChild(mesh, false);
    delete root;
    EXPECT_FALSE(deleted);
    EXPECT_EQ(mesh->referenceCount, 1);
    EXPECT_TRUE(mesh->release());
    EXPECT_TRUE(deleted);
}
