/*
 * GPU tests of HorizontalLinearLayout covering its defaults, child placement for each alignment,
 * auto size, and when children are placed again. sized makes a NodeUI with a fixed pixel size and
 * gives it to the layout through addChild. placements reads back where each child went. Each entry
 * in the layout's contents is expected to be a Transform wrapping the added node, and its
 * translation is that node's placement. Placement runs inside update, and later updates place
 * children again only after the list of children changes, so several tests compare positions
 * across updates.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Step.h"
#include "core/Transform.h"
#include "support/GlContext.h"
#include "ui/HorizontalLinearLayout.h"

namespace {

struct Size {
    float width;
    float height;
};

class LayoutGl : public GlTest {
protected:
    Step step;

    // Returns a raw pointer that the caller hands to addChild.
    static NodeUI* sized(Size size) {
        auto* node = new NodeUI(nullptr, false);
        node->setPixelWidth(size.width);
        node->setPixelHeight(size.height);
        return node;
    }

    static std::vector<glm::vec3> placements(NodeUI* layout) {
        std::vector<glm::vec3> result;
        for (NodeChild* child : layout->contents->children) {
            // The Transform's translation vector is the child's offset inside the layout.
            result.push_back(dynamic_cast<Transform*>(child)->translationVector);
        }
        return result;
    }
};

TEST_F(LayoutGl, LinearLayoutStartsAutoSizedInvisibleAndWithoutPicking) {
    HorizontalLinearLayout layout(nullptr);
    EXPECT_EQ(layout.horizontalAlignment, HorizontalAlignment::Left);
    EXPECT_EQ(layout.verticalAlignment, VerticalAlignment::Bottom);
    EXPECT_EQ(layout.width.kind, UIUnitKind::Auto);
    EXPECT_EQ(layout.height.kind, UIUnitKind::Auto);
    // A colour with negative channels and zero alpha, unlike any real colour.
    EXPECT_EQ(layout.backgroundColor, glm::vec4(-1.0f, -1.0f, -1.0f, 0.0f));
    EXPECT_TRUE(layout.renderDirty);
    EXPECT_FALSE(layout.mouseEnabled);
    EXPECT_EQ(layout.body, nullptr);
}

TEST_F(LayoutGl, HorizontalLayoutPlacesChildrenInARowByItsAlignments) {
    struct Row {
        std::string name;
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        std::optional<Size> layoutSize;
        std::vector<Size> children;
        std::vector<glm::vec2> expected;
    };
    // With children 10, 20 and 30 wide (60 in all) in a row 100 wide: Center starts at (100 - 60)
    // / 2 = 20, giving 20, 30, 50, and Right starts at 100 - 60 = 40. Vertically, in a height of
    // 40, Middle puts a 10-high child at (40 - 10) / 2 = 15 and Top puts it at 40 - 10 = 30.
    const std::vector<Row> rows = {
        {"left bottom", HorizontalAlignment::Left, VerticalAlignment::Bottom, std::nullopt,
         {{10, 5}, {20, 5}, {30, 5}}, {{0, 0}, {10, 0}, {30, 0}}},
        {"center", HorizontalAlignment::Center, VerticalAlignment::Bottom, Size{100, 40},
         {{10, 5}, {20, 5}, {30, 5}}, {{20, 0}, {30, 0}, {50, 0}}},
        {"right", HorizontalAlignment::Right, VerticalAlignment::Bottom, Size{100, 40},
         {{10, 5}, {20, 5}, {30, 5}}, {{40, 0}, {50, 0}, {70, 0}}},
        {"middle", HorizontalAlignment::Left, VerticalAlignment::Middle, Size{100, 40},
         {{10, 10}, {10, 20}}, {{0, 15}, {10, 10}}},
        {"top", HorizontalAlignment::Left, VerticalAlignment::Top, Size{100, 40},
         {{10, 10}, {10, 20}}, {{0, 30}, {10, 20}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HorizontalLinearLayout layout(nullptr);
        layout.horizontalAlignment = row.horizontal;
        layout.verticalAlignment = row.vertical;
        // Without a set size the layout stays auto-sized, which for Left and Bottom makes no
        // difference to the positions.
        if (row.layoutSize) {
            layout.setPixelWidth(row.layoutSize->width);
            layout.setPixelHeight(row.layoutSize->height);
        }
        for (const Size& size : row.children) layout.addChild(sized(size));
        layout.update(&step);
        const std::vector<glm::vec3> placed = placements(&layout);
        ASSERT_EQ(placed.size(), row.expected.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i], glm::vec3(row.expected[i], 0.0f)) << "child " << i;
        }
        // A completed update clears the dirty flag.
        EXPECT_FALSE(layout.layoutDirty);
    }
}

// Widths add up to 10 + 20 + 30 = 60 and the height is the largest, 15. An empty layout measures 0
// by 0.
TEST_F(LayoutGl, AutoSizeIsTheSumOfWidthsAndTheLargestHeight) {
    HorizontalLinearLayout layout(nullptr);
    layout.update(&step);
    EXPECT_EQ(layout.getMeasuredWidth(), 0.0f);
    EXPECT_EQ(layout.getMeasuredHeight(), 0.0f);
    for (const Size& size : std::vector<Size>{{10, 5}, {20, 15}, {30, 5}}) layout.addChild(sized(size));
    layout.update(&step);
    EXPECT_EQ(layout.getMeasuredWidth(), 60.0f);
    EXPECT_EQ(layout.getMeasuredHeight(), 15.0f);
}

TEST_F(LayoutGl, ChildrenArePlacedAgainOnlyWhenTheListOfChildrenChanges) {
    HorizontalLinearLayout layout(nullptr);
    layout.horizontalAlignment = HorizontalAlignment::Center;
    for (const Size& size : std::vector<Size>{{10, 5}, {20, 5}, {30, 5}}) layout.addChild(sized(size));

    // Centred on the size of the previous resize: 0 for a new layout.
    layout.update(&step);
    // Centring on a width of 0 starts the row at (0 - 60) / 2 = -30.
    EXPECT_EQ(placements(&layout), (std::vector<glm::vec3>{{-30, 0, 0}, {-20, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(layout.getMeasuredWidth(), 60.0f);

    // The measured width is now 60, but an update with no change to the children does not place
    // them again.
    layout.update(&step);
    EXPECT_EQ(placements(&layout).front(), glm::vec3(-30, 0, 0)) << "a stale middle stays";

    // Adding a child changes the list, so the next update places every child again.
    layout.addChild(sized({40, 5}));
    layout.update(&step);
    // Middle 30 of the 60 measured before; the row is 100 wide.
    EXPECT_EQ(placements(&layout),
              (std::vector<glm::vec3>{{-20, 0, 0}, {-10, 0, 0}, {10, 0, 0}, {40, 0, 0}}));
}

// removeChild returns 1 here for the one node removed, and the test deletes that node itself.
TEST_F(LayoutGl, RemovingAChildClosesTheGapAtTheNextUpdate) {
    HorizontalLinearLayout layout(nullptr);
    NodeUI* middle = sized({20, 5});
    layout.addChild(sized({10, 5}));
    layout.addChild(middle);
    layout.addChild(sized({30, 5}));
    layout.update(&step);
    EXPECT_EQ(layout.removeChild(middle), 1);
    delete middle;
    layout.update(&step);
    EXPECT_EQ(placements(&layout), (std::vector<glm::vec3>{{0, 0, 0}, {10, 0, 0}}));
    EXPECT_EQ(layout.getMeasuredWidth(), 40.0f);
}

// The layout takes the whole of its parent's width, so a 10-wide child aligned Right sits at 100 -
// 10 = 90. After the parent is resized to 200, the layout measures 200 straight away, but the
// child stays at 90 because its list of children did not change.
TEST_F(LayoutGl, AResizedLayoutKeepsItsChildrenWhereTheyWere) {
    NodeUI parent(nullptr, false);
    parent.setPixelWidth(100.0f);
    auto* layout = new HorizontalLinearLayout(nullptr);
    layout->horizontalAlignment = HorizontalAlignment::Right;
    layout->setRationalWidth(1.0f, nullptr);
    parent.addChild(layout);
    layout->addChild(sized({10, 5}));
    parent.update(&step);
    EXPECT_EQ(placements(layout), (std::vector<glm::vec3>{{90, 0, 0}}));

    parent.setPixelWidth(200.0f);
    EXPECT_EQ(layout->getMeasuredWidth(), 200.0f);
    parent.update(&step);
    EXPECT_EQ(placements(layout), (std::vector<glm::vec3>{{90, 0, 0}}));
}

}  // namespace
