#pragma once
// A loadable object shared by several holders. Holders add 1 to
// referenceCount directly and give the reference back with release(); an
// auto-releasing resource deletes itself when the count falls to 0 or -1.

#include "core/NodeLoadable.h"

class NodeResource : public virtual NodeLoadable {
public:
    bool autoRelease;
    int referenceCount = 0;

    explicit NodeResource(bool autoRelease) : autoRelease(autoRelease) {}

    // Returns true when this call deleted the object.
    bool release() {
        --referenceCount;
        if ((referenceCount == 0 || referenceCount == -1) && autoRelease) {
            delete this;
            return true;
        }
        return false;
    }
};
