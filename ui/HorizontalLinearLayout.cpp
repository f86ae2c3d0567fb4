/*
 * Lays children out as a single row. getContentsWidth sums each wrapped element's full width, and
 * layoutChildren moves each element's wrapper Transform along x, starting from an anchor shifted
 * by the alignment.
 */
#include "ui/HorizontalLinearLayout.h"

#include "core/Transform.h"

HorizontalLinearLayout::HorizontalLinearLayout(BulletWorld* world) : LinearLayout(world) {}

float HorizontalLinearLayout::getContentsWidth() {
    float sum = 0.0f;
    // Children of contents that do not wrap a NodeUI add nothing.
    for (std::size_t i = 0; i < contents->children.size(); ++i) {
        if (NodeUI* element = wrappedElement(contents->children[i])) sum += element->getWidth(true, true);
    }
    return sum;
}

void HorizontalLinearLayout::layoutChildren() {
    const glm::vec3 anchor = getAlignmentOffset();
    const float rowWidth = getContentsWidth();
    float x = anchor.x;
    // Example: Center, measured width 100 gives anchor.x 50. Children 30 and 40 wide make rowWidth
    // 70, so x starts at 15 and the row spans 15 to 85.
    if (horizontalAlignment == HorizontalAlignment::Center) {
        x = anchor.x - rowWidth * 0.5f;
    } else if (horizontalAlignment == HorizontalAlignment::Right) {
        x = anchor.x - rowWidth;
    }
    for (std::size_t i = 0; i < contents->children.size(); ++i) {
        NodeChild* wrapper = contents->children[i];
        NodeUI* element = wrappedElement(wrapper);
        if (element == nullptr) continue;
        // Each child is aligned vertically on its own: Top with measured height 60 and a child 20
        // high gives y 40.
        const float h = element->getHeight(true, true);
        float y = anchor.y;
        if (verticalAlignment == VerticalAlignment::Middle) {
            y = anchor.y - h * 0.5f;
        } else if (verticalAlignment == VerticalAlignment::Top) {
            y = anchor.y - h;
        }
        // wrappedElement returns non-null only for a Transform, so this cast yields the wrapper.
        // false places it at x, y rather than moving it by them.
        dynamic_cast<Transform*>(wrapper)->translate(x, y, 0.0f, false);
        x += element->getWidth(true, true);
    }
}
