/*
 * Gives every layout an update that places its children, when layoutDirty is set, before the
 * element's own update.
 */
#include "ui/Layout.h"

Layout::Layout(BulletWorld* world) : NodeUI(world, false) {}

void Layout::update(Step* step) {
    if (layoutDirty) layoutChildren();
    NodeUI::update(step);
}
