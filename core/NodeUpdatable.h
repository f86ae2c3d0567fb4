#pragma once
// Mix-in for objects advanced once per frame with the frame's timing record.

#include "core/Node.h"

class Step;

class NodeUpdatable : public virtual Node {
public:
    virtual void update(Step* step) = 0;
};
