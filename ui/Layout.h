#pragma once
// A UI element that places its child elements itself, by moving the wrapper
// Transforms they sit in. It places them in the update after it was built and
// after each change of its own list of children, and at no other time.

#include "ui/NodeUI.h"

class Layout : public NodeUI {
public:
    // Mouse picking off.
    explicit Layout(BulletWorld* world);

    virtual void layoutChildren() = 0;

    // Places the children with the sizes of the start of the update, before
    // this update's resize of the layout and of its children.
    void update(Step* step) override;
};
