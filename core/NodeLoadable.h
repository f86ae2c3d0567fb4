#pragma once
// Mix-in for objects that make GPU objects or child resources on load and give
// them back on unload. Both calls are idempotent for most classes.

#include "core/Node.h"

class NodeLoadable : public virtual Node {
public:
    bool loaded = false;

    virtual void load() { loaded = true; }
    virtual void unload() { loaded = false; }
};
