#include "core/EventManager.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

#include "core/Event.h"

namespace vesk {

EventManager::~EventManager() {
    for (Event* event : events) delete event;
    events.clear();
    while (!childManagers.empty()) removeChildManager(childManagers.back());
    while (!parentManagers.empty()) {
        // A parent that does not list this manager cannot drop the entry for
        // us; without this the loop would never end.
        if (parentManagers.back()->removeChildManager(this) < 0) parentManagers.pop_back();
    }
}

void EventManager::triggerEvent(const std::string& tag) { events.push_back(new Event(tag)); }

void EventManager::update(Step*) {
    const std::weak_ptr<char> alive = lifetime;
    while (!events.empty()) {
        // Taken off the queue before delivery, so a listener that drains this
        // manager again cannot deliver or delete it a second time.
        std::unique_ptr<Event> event(events.front());
        events.pop_front();
        handle(event.get());
        // A listener destroyed this manager, and with it what was still queued.
        if (alive.expired()) return;
    }
}

void EventManager::handle(Event* event) {
    const std::weak_ptr<char> alive = lifetime;
    // A copy: listeners added or removed during the calls wait for the next event.
    std::vector<Listener> forTag = listeners[event->tag];
    for (Listener& listener : forTag) {
        listener(event);
        // The listeners of a destroyed manager belong to a dead object.
        if (alive.expired()) return;
    }
    for (std::size_t i = 0; i < parentManagers.size(); ++i) {
        parentManagers[i]->handle(event);
        if (alive.expired()) return;
    }
}

void EventManager::addListener(const std::string& tag, Listener listener) {
    listeners[tag].push_back(std::move(listener));
}

bool EventManager::addChildManager(EventManager* child) {
    if (isOrDescendsFrom(child)) return false;
    childManagers.push_back(child);
    child->parentManagers.push_back(this);
    return true;
}

bool EventManager::isOrDescendsFrom(const EventManager* manager) const {
    if (this == manager) return true;
    for (const EventManager* parent : parentManagers) {
        if (parent->isOrDescendsFrom(manager)) return true;
    }
    return false;
}

int EventManager::removeChildManager(EventManager* child) {
    for (auto it = childManagers.rbegin(); it != childManagers.rend(); ++it) {
        if (*it == child) {
            int position = static_cast<int>(std::distance(childManagers.begin(), it.base()) - 1);
            childManagers.erase(std::next(it).base());
            child->removeParentManager(this);
            return position;
        }
    }
    return -1;
}

void EventManager::removeParentManager(EventManager* parent) {
    for (auto it = parentManagers.rbegin(); it != parentManagers.rend(); ++it) {
        if (*it == parent) {
            parentManagers.erase(std::next(it).base());
            return;
        }
    }
}

}  // namespace vesk
