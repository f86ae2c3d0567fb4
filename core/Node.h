#pragma once
// Root of the engine's class hierarchy. Mix-ins derive from it virtually so an
// object combining several of them holds a single Node; every node is deleted
// through this virtual destructor.

class Node {
public:
    virtual ~Node() = default;
};
