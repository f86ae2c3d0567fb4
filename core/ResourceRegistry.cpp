#include "core/ResourceRegistry.h"

#include <iterator>

#include "core/NodeResource.h"

std::vector<NodeResource*> ResourceRegistry::resources;

void ResourceRegistry::loadAll() {
    for (NodeResource* resource : resources) resource->load();
}

void ResourceRegistry::destroyAll() {
    while (!resources.empty()) {
        NodeResource* last = resources.back();
        if (last == nullptr) {
            resources.pop_back();
            continue;
        }
        delete last;
        // The destructor may have changed the list: remove the deleted entry
        // itself rather than whatever is last now.
        for (auto it = resources.rbegin(); it != resources.rend(); ++it) {
            if (*it == last) {
                resources.erase(std::next(it).base());
                break;
            }
        }
    }
}
