/*
 * Checks the NodeUI box model on live GL. It covers how margins, paddings, width and height
 * resolve as pixels, as fractions of the parent, or as auto size. It also checks how the scene
 * graph orders background and contents, and how adding and removing children, recursion,
 * translation, visibility and the shared static background shader behave. A parent from parentOf
 * has zero spacings, so a child's fractions resolve directly against the pixel size given to it.
 * Children passed to addChild are never deleted by the tests; only a child removed again is.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Transform.h"
#include "render/MeshInterface.h"
#include "render/Plane.h"
#include "render/Sprite.h"
#include "render/shader/ComponentShaderBase.h"
#include "support/GlContext.h"
#include "ui/NodeUI.h"

namespace {

// Elements without mouse picking need no world.
class NodeUIBoxModel : public GlTest {
protected:
    static std::unique_ptr<NodeUI> element() { return std::make_unique<NodeUI>(nullptr, false); }

    // A parent whose content is width x height units (its spacings are 0).
    static std::unique_ptr<NodeUI> parentOf(float width, float height) {
        auto parent = element();
        parent->setPixelWidth(width);
        parent->setPixelHeight(height);
        return parent;
    }

    // Returns a raw pointer so it can go straight into addChild.
    static NodeUI* sized(float width, float height) {
        auto* node = new NodeUI(nullptr, false);
        node->setPixelWidth(width);
        node->setPixelHeight(height);
        return node;
    }
};

TEST_F(NodeUIBoxModel, FreshElementIsEmptyWithZeroFractionSpacings) {
    auto parent = parentOf(200.0f, 100.0f);
    NodeUI* child = new NodeUI(nullptr, false);
    parent->addChild(child);
    for (const UIUnit* unit : {&child->marginLeft, &child->marginRight, &child->marginBottom, &child->marginTop,
                               &child->paddingLeft, &child->paddingRight, &child->paddingBottom,
                               &child->paddingTop}) {
        EXPECT_EQ(unit->kind, UIUnitKind::Fraction);
        // A Fraction of 0 resolves to 0 whatever the parent's size.
        EXPECT_EQ(unit->getValue(), 0.0f);
    }
    EXPECT_EQ(child->getWidth(true, true), 0.0f);
    EXPECT_EQ(child->getHeight(true, true), 0.0f);
    // A new element starts needing layout but not needing render.
    EXPECT_TRUE(child->layoutDirty);
    EXPECT_FALSE(child->renderDirty);
}

TEST_F(NodeUIBoxModel, MarginsFollowTheUnitRuleAgainstTheParentContentWidth) {
    struct Row {
        std::optional<float> earlier;
        float margin;
        float bothMargins;
    };
    // Parent content width 200.
    const std::vector<Row> rows = {
        {std::nullopt, 1.0f, 400.0f},        // the whole parent width, each side
        {std::nullopt, 1.5f, 3.0f},          // units
        {std::nullopt, 1.000005f, 400.002f}, // still a fraction
        {std::nullopt, 0.1f, 40.0f},
        {2.0f, -3.0f, 0.0f},                 // Auto keeps the old numbers but counts the unresolved 0
    };
    // Against content width 200: 1.0 and 1.000005 are fractions (2 × 200 × 1.000005 = 400.002),
    // 0.1 gives 20 per side, and 1.5 is taken as units. A negative margin sets Auto, which
    // resolves to 0 here.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.margin);
        auto parent = parentOf(200.0f, 100.0f);
        NodeUI* child = new NodeUI(nullptr, false);
        if (row.earlier) child->setMargin(*row.earlier);
        child->setMargin(row.margin);
        parent->addChild(child);
        // The first flag adds paddings and the second margins. With no content width, this is the
        // two margins alone.
        EXPECT_NEAR(child->getWidth(false, true), row.bothMargins, 1e-3f);
        EXPECT_EQ(child->getWidth(true, false), 0.0f) << "paddings untouched";
    }
}

TEST_F(NodeUIBoxModel, PixelSizesIncludeSpacingsOnlyWithBoxSizingOne) {
    struct Row {
        int boxSizing;
        float content;
        float full;
    };
    // With boxSizing 1, the 100 given is the full size, so content = 100 − 2×5 margin − 2×5
    // padding = 80. With boxSizing 0, the 100 is the content and the full size is 120.
    for (const Row& row : std::vector<Row>{{1, 80.0f, 100.0f}, {0, 100.0f, 120.0f}}) {
        SCOPED_TRACE(row.boxSizing);
        auto node = element();
        node->boxSizing = row.boxSizing;
        node->setMargin(5.0f);
        node->setPadding(5.0f);
        node->setPixelWidth(100.0f);
        node->setPixelHeight(100.0f);
        EXPECT_EQ(node->getMeasuredWidth(), row.content);
        EXPECT_EQ(node->getWidth(true, true), row.full);
        EXPECT_EQ(node->getWidth(true, false), row.content + 10.0f);
        EXPECT_EQ(node->getMeasuredHeight(), row.content);
        EXPECT_EQ(node->getHeight(true, true), row.full);
    }
}

TEST_F(NodeUIBoxModel, SetWidthChoosesUnitsFractionOrAuto) {
    auto parent = parentOf(200.0f, 100.0f);
    NodeUI* child = new NodeUI(nullptr, false);
    parent->addChild(child);
    NodeUI* grandchild = sized(30.0f, 40.0f);
    child->addChild(grandchild);

    // setWidth picks the unit from the value: 50 is pixels, 0.5 a fraction, −1 Auto.
    child->setWidth(50.0f);
    EXPECT_EQ(child->width.kind, UIUnitKind::Pixels);
    EXPECT_EQ(child->getMeasuredWidth(), 50.0f);
    child->setWidth(0.5f);
    EXPECT_EQ(child->width.kind, UIUnitKind::Fraction);
    EXPECT_EQ(child->getMeasuredWidth(), 0.0f) << "a fraction set without a parent resolves to 0";
    child->setWidth(-1.0f);
    EXPECT_EQ(child->width.kind, UIUnitKind::Auto);
    // Auto measures the contents, here the 30 × 40 grandchild.
    EXPECT_EQ(child->getMeasuredWidth(), 30.0f) << "the size of the contents";
    child->setHeight(-1.0f);
    EXPECT_EQ(child->getMeasuredHeight(), 40.0f);
}

TEST_F(NodeUIBoxModel, FractionWidthWaitsForAParentAndFollowsItsResizes) {
    NodeUI* child = new NodeUI(nullptr, false);
    child->setMargin(5.0f);
    child->setPadding(5.0f);
    child->setRationalWidth(0.5f, nullptr);
    // With no parent the fraction resolves to 0, leaving 0 − 10 margin − 10 padding = −20.
    EXPECT_EQ(child->getMeasuredWidth(), -20.0f);

    auto parent = parentOf(200.0f, 100.0f);
    parent->addChild(child);
    // Once added: 0.5 × 200 = 100 full width, minus 20 of spacings, gives 80 of content.
    EXPECT_EQ(child->getMeasuredWidth(), 80.0f);
    EXPECT_EQ(child->getWidth(true, true), 100.0f);

    parent->setPixelWidth(400.0f);
    // A parent resize re-resolves the fraction: 0.5 × 400 − 20 = 180.
    EXPECT_EQ(child->getMeasuredWidth(), 180.0f);
}

TEST_F(NodeUIBoxModel, FractionSpacingsAreSubtractedFromAFractionSize) {
    auto parent = parentOf(200.0f, 100.0f);
    NodeUI* child = new NodeUI(nullptr, false);
    child->setMargin(0.1f);
    child->setRationalWidth(1.0f, nullptr);
    child->setRationalHeight(1.0f, nullptr);
    parent->addChild(child);
    // A 0.1 margin is a fraction of each axis: 0.1 × 200 = 20 across and 0.1 × 100 = 10 up.
    // Content is 200 − 40 = 160 wide and 100 − 20 = 80 high.
    EXPECT_EQ(child->marginLeft.getValue(), 20.0f);
    EXPECT_EQ(child->marginTop.getValue(), 10.0f);
    EXPECT_EQ(child->getMeasuredWidth(), 160.0f);
    EXPECT_EQ(child->getMeasuredHeight(), 80.0f);
    EXPECT_EQ(child->getWidth(true, true), 200.0f) << "the size set is the full size";
}

TEST_F(NodeUIBoxModel, ChildrenOfAnAutoSizedElementResolveAgainstItsParent) {
    auto grandparent = element();
    NodeUI* autoSized = new NodeUI(nullptr, false);
    autoSized->setAutoresizeWidth();
    grandparent->addChild(autoSized);
    NodeUI* child = new NodeUI(nullptr, false);
    child->setRationalWidth(0.5f, nullptr);
    autoSized->addChild(child);

    // Fractions skip the auto-sized middle element and resolve against the grandparent: 0.5 × 200
    // = 100. The middle element stays 0 until autoResize measures its 100-wide child.
    grandparent->setPixelWidth(200.0f);
    EXPECT_EQ(child->getMeasuredWidth(), 100.0f) << "half the grandparent, not half the auto-sized element";
    EXPECT_EQ(autoSized->getMeasuredWidth(), 0.0f) << "not measured before its resize";
    autoSized->autoResize();
    EXPECT_EQ(autoSized->getMeasuredWidth(), 100.0f);
}

TEST_F(NodeUIBoxModel, ContentsMeasureTheLargestChildElementOnly) {
    auto parent = element();
    EXPECT_EQ(parent->getContentsWidth(), 0.0f);
    EXPECT_EQ(parent->getContentsHeight(), 0.0f);
    parent->addChild(sized(30.0f, 5.0f));
    parent->addChild(sized(50.0f, 15.0f));
    parent->addChild(sized(20.0f, 10.0f));
    auto* sprite = new Sprite(nullptr);
    // The scaled sprite in contents does not count. Only NodeUI children are measured, and the
    // largest gives 50 and 15.
    parent->contents->addChild(sprite, true)->scale(500.0f, 500.0f, 1.0f, false);
    EXPECT_EQ(parent->getContentsWidth(), 50.0f);
    EXPECT_EQ(parent->getContentsHeight(), 15.0f);
}

TEST_F(NodeUIBoxModel, AutoResizeScalesTheBackgroundAndPlacesTheSpacings) {
    auto node = element();
    node->setMargin(3.0f);
    node->setPadding(2.0f);
    node->marginLeft.setValue(4.0f);
    node->paddingBottom.setValue(6.0f);
    node->setPixelWidth(30.0f);   // content 30 - 4 - 3 - 2 - 2 = 19
    node->setPixelHeight(20.0f);  // content 20 - 3 - 3 - 6 - 2 = 6
    node->autoResize();
    Transform* backgroundWrapper = node->background->firstParent();
    // The background covers content plus padding: 19 + 2 + 2 = 23 wide and 6 + 6 + 2 = 14 high.
    // The margin transform moves by the left and bottom margins (4, 3); the padding transform
    // moves by the left and bottom paddings (2, 6).
    EXPECT_EQ(backgroundWrapper->scaleVector, glm::vec3(23.0f, 14.0f, 1.0f));
    EXPECT_EQ(node->marginTransform->translationVector, glm::vec3(4.0f, 3.0f, 0.0f));
    EXPECT_EQ(node->paddingTransform->translationVector, glm::vec3(2.0f, 6.0f, 0.0f));
}

TEST_F(NodeUIBoxModel, ElementsOfAnAutoSizeTakeTheirContentsAtResize) {
    auto node = element();
    node->setAutoresizeWidth();
    node->setAutoresizeHeight();
    node->addChild(sized(30.0f, 12.0f));
    // Auto size is not measured on add; it stays 0 until autoResize.
    EXPECT_EQ(node->getMeasuredWidth(), 0.0f);
    node->autoResize();
    EXPECT_EQ(node->getMeasuredWidth(), 30.0f);
    EXPECT_EQ(node->getMeasuredHeight(), 12.0f);
}

TEST_F(NodeUIBoxModel, RemoveChildReturnsTheWrapperIndexOrMinusOne) {
    auto parent = element();
    auto other = element();
    NodeUI* first = new NodeUI(nullptr, false);
    NodeUI* second = new NodeUI(nullptr, false);
    NodeUI* foreign = new NodeUI(nullptr, false);
    parent->addChild(first);
    Transform* wrapper = parent->addChild(second);
    EXPECT_EQ(wrapper, second->firstParent());
    other->addChild(foreign);
    // Flags are cleared so the test can see which removal sets them again.
    parent->layoutDirty = parent->renderDirty = false;

    // A node held by another parent is not found: the result is −1, the other parent keeps it, and
    // no flag changes.
    EXPECT_EQ(parent->removeChild(foreign), -1);
    EXPECT_EQ(other->contents->children.size(), 1u);
    EXPECT_FALSE(parent->layoutDirty);

    // Returns 1, the index of second's wrapper among the children of contents. The wrapper is
    // detached and both flags are set; removing second again finds nothing.
    EXPECT_EQ(parent->removeChild(second), 1);
    EXPECT_TRUE(second->parents.empty());
    EXPECT_EQ(parent->contents->children.size(), 1u);
    EXPECT_TRUE(parent->layoutDirty);
    EXPECT_TRUE(parent->renderDirty);
    EXPECT_EQ(parent->removeChild(second), -1);
    // Once removed, the node is no longer held by the parent, so the test deletes it.
    delete second;
}

TEST_F(NodeUIBoxModel, InvokeRecursivelyVisitsDescendantsFirst) {
    auto parent = element();
    NodeUI* a = new NodeUI(nullptr, false);
    NodeUI* a1 = new NodeUI(nullptr, false);
    NodeUI* b = new NodeUI(nullptr, false);
    parent->addChild(a);
    a->addChild(a1);
    parent->addChild(b);
    parent->contents->addChild(new Sprite(nullptr), true);
    struct Row {
        bool includeSelf;
        std::vector<NodeUI*> expected;
    };
    // Descendants come before their parent: a1 before a, then b, then the node itself when
    // includeSelf is true. The sprite in contents is not a NodeUI and is not visited.
    for (const Row& row : std::vector<Row>{{true, {a1, a, b, parent.get()}}, {false, {a1, a, b}}}) {
        std::vector<NodeUI*> visited;
        parent->invokeRecursively([&visited](NodeUI* node) { visited.push_back(node); }, row.includeSelf);
        EXPECT_EQ(visited, row.expected);
    }
}

TEST_F(NodeUIBoxModel, TranslatePhysicalMovesTheWrapper) {
    auto parent = element();
    NodeUI* child = new NodeUI(nullptr, false);
    Transform* wrapper = parent->addChild(child);
    // With true, each call adds to the wrapper's translation (1 + 1 = 2). With false, the call
    // sets the translation outright.
    child->translatePhysical(1.0f, 0.0f, 0.0f, true);
    child->translatePhysical(1.0f, 0.0f, 0.0f, true);
    EXPECT_EQ(wrapper->translationVector, glm::vec3(2.0f, 0.0f, 0.0f));
    child->translatePhysical(5.0f, 6.0f, 0.0f, false);
    EXPECT_EQ(wrapper->translationVector, glm::vec3(5.0f, 6.0f, 0.0f));
    // An element made without a world has no body.
    EXPECT_EQ(child->body, nullptr);

    auto orphan = element();
    // A node with no parent wrapper throws out_of_range.
    EXPECT_THROW(orphan->translatePhysical(1.0f, 0.0f, 0.0f, false), std::out_of_range);
}

TEST_F(NodeUIBoxModel, SetVisibleMarksTheElementOnlyOnAChange) {
    auto node = element();
    // Setting the value it already has is no change and leaves renderDirty clear.
    node->setVisible(true);
    EXPECT_FALSE(node->renderDirty);
    node->setVisible(false);
    EXPECT_TRUE(node->renderDirty);
    EXPECT_FALSE(node->visible);
}

TEST_F(NodeUIBoxModel, SceneGraphHoldsBackgroundBeforeContents) {
    auto node = element();
    // The chain runs childTransform → marginTransform → [background wrapper, paddingTransform] →
    // contents, with the background first in child order.
    const auto& top = node->childTransform->children;
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0], node->marginTransform);
    const auto& inner = node->marginTransform->children;
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_EQ(inner[0], node->background->firstParent());
    EXPECT_EQ(inner[1], node->paddingTransform);
    EXPECT_EQ(node->paddingTransform->children, std::vector<NodeChild*>{node->contents});
    // The quad spans (0, 0) to (1, 1).
    for (const Vertex& vertex : node->background->mesh->vertices) {
        EXPECT_TRUE(vertex.x == 0.0f || vertex.x == 1.0f);
        EXPECT_TRUE(vertex.y == 0.0f || vertex.y == 1.0f);
    }
}

TEST_F(NodeUIBoxModel, LoadAndUnloadActOnTheSharedBackgroundShader) {
    auto first = element();
    auto second = element();
    // bgShader is a static shared by every NodeUI.
    first->load();
    EXPECT_TRUE(first->loaded);
    EXPECT_TRUE(NodeUI::bgShader->loaded);
    first->unload();
    EXPECT_FALSE(first->loaded);
    // Unloading one element unloads the shared program even while another element is alive.
    // Loading any element makes it again.
    EXPECT_FALSE(NodeUI::bgShader->loaded) << "unloaded for every element";
    EXPECT_FALSE(first->background->mesh->loaded);
    second->load();
    EXPECT_TRUE(NodeUI::bgShader->loaded);
}

TEST_F(NodeUIBoxModel, SharedBackgroundShaderIsMadeAgainAfterTheLastElementIsGone) {
    {
        auto parent = element();
        parent->addChild(new NodeUI(nullptr, false));
        ASSERT_NE(NodeUI::bgShader, nullptr);
        EXPECT_EQ(parent->background->shader, NodeUI::bgShader);
        EXPECT_EQ(NodeUI::bgShader->components.size(), 5u);
        // Parent and child each hold one reference. The shader is built from five components.
        EXPECT_EQ(NodeUI::bgShader->referenceCount, 2);
    }
    // When the last reference goes, the static is reset to null, and the next element creates a
    // new shader with a count of 1.
    EXPECT_EQ(NodeUI::bgShader, nullptr) << "no dangling shader once every element is gone";
    auto again = element();
    ASSERT_NE(NodeUI::bgShader, nullptr);
    EXPECT_EQ(NodeUI::bgShader->referenceCount, 1);
}

}  // namespace
