#pragma once
// Mix-in for objects drawn with a matrix stack and the pass's render state.
// Implementations return at once while the node is invisible.

#include "core/Node.h"

class MatrixStack;
class RenderOptions;

class NodeRenderable : public virtual Node {
public:
    bool visible = true;

    virtual void setVisible(bool value) { visible = value; }
    virtual void render(MatrixStack* stack, RenderOptions* options) = 0;
};
