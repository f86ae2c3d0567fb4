#pragma once
// A linear layout that lines its children up from left to right, each
// starting where the full width (margins included) of the previous one ends;
// its contents are as wide as the sum of theirs.

#include "ui/LinearLayout.h"

class HorizontalLinearLayout : public LinearLayout {
public:
    explicit HorizontalLinearLayout(BulletWorld* world);

    float getContentsWidth() override;
    void layoutChildren() override;
};
