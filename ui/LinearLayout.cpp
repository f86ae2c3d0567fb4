#include "ui/LinearLayout.h"

// Both sizes follow the contents, so the layout is as large as its children require.
LinearLayout::LinearLayout(BulletWorld* world) : Layout(world) {
    setAutoresizeWidth();
    setAutoresizeHeight();
    // Tint -1 and alpha 0: the white background shows nothing.
    backgroundColor = glm::vec4(-1.0f, -1.0f, -1.0f, 0.0f);
    renderDirty = true;
}

// Example: Right and Middle with a measured size of 100 by 60 give (100, 30, 0). Left and Bottom
// give the origin.
glm::vec3 LinearLayout::getAlignmentOffset() {
    glm::vec3 offset(0.0f);
    if (horizontalAlignment == HorizontalAlignment::Center) {
        offset.x = getMeasuredWidth() * 0.5f;
    } else if (horizontalAlignment == HorizontalAlignment::Right) {
        offset.x = getMeasuredWidth();
    }
    if (verticalAlignment == VerticalAlignment::Middle) {
        offset.y = getMeasuredHeight() * 0.5f;
    } else if (verticalAlignment == VerticalAlignment::Top) {
        offset.y = getMeasuredHeight();
    }
    return offset;
}
