#pragma once
// Shared resources loaded together after start-up and deleted together before
// shut-down, whatever their reference counts. The registry counts nothing.

#include <vector>

class NodeResource;

class ResourceRegistry {
public:
    static std::vector<NodeResource*> resources;

    static void loadAll();
    static void destroyAll();
};
