#pragma once
// A layout that aligns its children inside its content box, horizontally as a
// row and vertically each on its own. Sized automatically and with an
// invisible background.

#include <glm/vec3.hpp>

#include "ui/Alignment.h"
#include "ui/Layout.h"

class LinearLayout : public Layout {
public:
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Bottom;

    explicit LinearLayout(BulletWorld* world);

    // The anchor of the alignments in content-box coordinates: 0, the middle
    // or the far edge of each axis; z is 0.
    glm::vec3 getAlignmentOffset();
};
