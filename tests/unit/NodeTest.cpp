/*
 * Tests the scene-graph base types: NodeChild parent lists, world position and depth through
 * parents, tree printing, NodeResource reference counting and ResourceRegistry::destroyAll. Leaf
 * is a bare NodeChild. The two resource subclasses report their deletion through a counter or a
 * shared string, so a test can see when and in what order release or destroyAll deletes them.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "core/Entity.h"
#include "core/NodeResource.h"
#include "core/ResourceRegistry.h"
#include "core/Transform.h"
#include "support/LogCapture.h"

namespace {
struct NoGlStatics {
    // Cleared during static initialisation, before any test builds a Transform.
    NoGlStatics() { Transform::staticsPending = false; }
} noGlStatics;

// Inherits NodeChild virtually and adds nothing, giving a plain child node.
class Leaf : public virtual NodeChild {};

class Resource : public NodeResource {
public:
    Resource(bool autoRelease, int* deletions) : NodeResource(autoRelease), deletions_(deletions) {}
    // Counts its deletion through the pointer, which must outlive the resource.
    ~Resource() override { ++*deletions_; }

private:
    int* deletions_;
};

// Appends its name to a shared record when it is deleted.
class RecordedResource : public NodeResource {
public:
    RecordedResource(bool autoRelease, char name, std::string* record)
        : NodeResource(autoRelease), name_(name), record_(record) {}
    // Appends its name, so the record string shows the order of deletions.
    ~RecordedResource() override { *record_ += name_; }

private:
    char name_;
    std::string* record_;
};
}  // namespace

TEST(Node, FreshEntityState) {
    Entity entity;
    EXPECT_TRUE(entity.visible);
    EXPECT_FALSE(entity.loaded);
    // A fresh entity starts dirty, visible and unloaded, with no parents.
    EXPECT_TRUE(entity.dirty);
    EXPECT_TRUE(entity.parents.empty());
    EXPECT_EQ(entity.worldPosition, glm::vec3(0.0f));
}

TEST(Node, ParentListAddsDuplicatesAndRemovesTheLastEntry) {
    Transform a;
    Transform b;
    Leaf leaf;
    leaf.addParent(&a);
    leaf.addParent(&b);
    leaf.addParent(&a);
    // Adding a parent that is already listed appends it again.
    EXPECT_EQ(leaf.parents, (std::vector<Transform*>{&a, &b, &a}));
    // Removes the last matching entry, so a, b, a becomes a, b; a parent not in the list changes
    // nothing.
    leaf.removeParent(&a);
    EXPECT_EQ(leaf.parents, (std::vector<Transform*>{&a, &b}));
    Transform absent;
    leaf.removeParent(&absent);
    EXPECT_EQ(leaf.parents.size(), 2u);
}

TEST(Node, FirstParentOfOrphanWarnsAndReturnsNull) {
    LogCapture log;
    Leaf leaf;
    EXPECT_EQ(leaf.firstParent(), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Warning, "The list of parents was empty - Return nullptr"));
}

TEST(Node, ReleaseRule) {
    struct Case {
        bool autoRelease;
        int referencesTaken;
        bool deleted;
        int countAfter;
    };
    // Each case gives autoRelease, the references added to a starting count of 0, whether release
    // deletes, and the count left. release lowers the count by one. With autoRelease the resource
    // is deleted once the count reaches zero or below, so 0 - 1 = -1 still deletes. Without
    // autoRelease nothing is deleted, even as the count goes negative.
    const Case cases[] = {
        {true, 1, true, 0},
        {true, 2, false, 1},
        {true, 0, true, -1},
        {false, 1, false, 0},
        {false, 0, false, -1},
    };
    for (const Case& c : cases) {
        int deletions = 0;
        auto* resource = new Resource(c.autoRelease, &deletions);
        resource->referenceCount += c.referencesTaken;
        EXPECT_EQ(resource->release(), c.deleted);
        EXPECT_EQ(deletions, c.deleted ? 1 : 0);
        if (!c.deleted) {
            EXPECT_EQ(resource->referenceCount, c.countAfter);
            // A resource that release kept is deleted here by hand, and the counter is not checked
            // afterwards.
            delete resource;
        }
    }
}

TEST(Node, WorldPositionThroughParents) {
    Transform root;
    root.translate(7.0f, 7.0f, 7.0f, false);
    root.scale(2.0f, 2.0f, 2.0f, false);
    auto* parent = new Transform();
    root.addChild(parent, false);
    parent->translate(2.0f, 3.0f, 4.0f, false);
    auto* leaf = new Leaf();
    parent->addChild(leaf, false);
    // The leaf reads its parent's translation of 2, 3, 4, with neither root's translate by 7 nor
    // its scale by 2 applied.
    EXPECT_EQ(leaf->getWorldPos(0), glm::vec3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(leaf->worldPosition, glm::vec3(2.0f, 3.0f, 4.0f));
    // The leaf has only one parent, so index 1 names none; the result is the origin, and
    // worldPosition keeps the value stored by the call with 0.
    EXPECT_EQ(leaf->getWorldPos(1), glm::vec3(0.0f));
    EXPECT_EQ(leaf->worldPosition, glm::vec3(2.0f, 3.0f, 4.0f));

    // A parent at the origin passes the question to its own parent.
    Transform top;
    auto* q = new Transform();
    top.addChild(q, false);
    q->translate(5.0f, 0.0f, 0.0f, false);
    auto* p = new Transform();
    q->addChild(p, false);
    auto* deepLeaf = new Leaf();
    p->addChild(deepLeaf, false);
    // p sits at the origin, so the answer comes from q, giving 5, 0, 0.
    EXPECT_EQ(deepLeaf->getWorldPos(0), glm::vec3(5.0f, 0.0f, 0.0f));
}

TEST(Node, AncestorDepthCountsTheChainFromTheParent) {
    Transform root;
    auto* underRoot = new Leaf();
    root.addChild(underRoot, false);
    auto* child = new Transform();
    root.addChild(child, false);
    auto* deeper = new Leaf();
    child->addChild(deeper, false);
    // Depth counts the chain from the parent: a parent that is the root gives 1, and one more
    // Transform gives 2. Asked with 1, the leaf with a single parent gives 0.
    EXPECT_EQ(underRoot->ancestorDepth(0), 1);
    EXPECT_EQ(deeper->ancestorDepth(0), 2);
    EXPECT_EQ(deeper->ancestorDepth(1), 0);
}

TEST(Node, TreeLinePrefix) {
    Leaf leaf;
    // Depth 1 is listed as still open, so its column gets a connector instead of a blank.
    std::vector<unsigned> open{1};
    ::testing::internal::CaptureStdout();
    // The first bytes of the line depend on the depth, the last-child flag and the open depths,
    // and only those four bytes are compared.
    leaf.printHierarchy(2, true, &open);
    std::string line = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(line.substr(0, 4), std::string("\xB3 \xC0\xC4"));

    std::vector<unsigned> none;
    ::testing::internal::CaptureStdout();
    // Here the node is not last and nothing is open, so the first column is blank and the final
    // connector differs from the last-child case.
    leaf.printHierarchy(2, false, &none);
    line = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(line.substr(0, 4), std::string("  \xC3\xC4"));
}

TEST(Node, EntityTreeLinesPutItsTransformAtItsOwnDepth) {
    Entity entity;
    std::vector<unsigned> open;
    ::testing::internal::CaptureStdout();
    // The entity prints its own line and then its transform's line, both starting at the first
    // column at depth 1 with nothing open. The entity line uses the same pair of bytes as the
    // not-last case above, and the transform line the same pair as the last-child case.
    entity.printHierarchy(1, true, &open);
    std::string text = ::testing::internal::GetCapturedStdout();
    std::string first = text.substr(0, text.find('\n'));
    std::string second = text.substr(text.find('\n') + 1);
    EXPECT_EQ(first.substr(0, 2), std::string("\xC3\xC4"));
    EXPECT_EQ(second.substr(0, 2), std::string("\xC0\xC4"));
}

TEST(ResourceRegistry, DestroyAllDeletesEveryEntryLastToFirstWhateverItsCount) {
    // Empties the registry first, so entries left by other tests don't reach the record.
    ResourceRegistry::destroyAll();
    EXPECT_TRUE(ResourceRegistry::resources.empty());

    std::string record;
    auto* held = new RecordedResource(true, 'a', &record);
    held->referenceCount = 3;
    // The null entry is skipped, and neither a count of 3 nor autoRelease set to false stops a
    // deletion. The order is last to first, giving "cba".
    ResourceRegistry::resources = {held, new RecordedResource(false, 'b', &record), nullptr,
                                   new RecordedResource(true, 'c', &record)};
    ResourceRegistry::destroyAll();
    EXPECT_EQ(record, "cba");
    EXPECT_TRUE(ResourceRegistry::resources.empty());
}
