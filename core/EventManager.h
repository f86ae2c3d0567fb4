#pragma once
// A queue of owned tagged events. Each update delivers every queued event,
// oldest first, to the listeners of its tag and then to the parent managers.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/NodeUpdatable.h"

namespace vesk {

class Event;

class EventManager : public NodeUpdatable {
public:
    using Listener = std::function<void(Event*)>;

    std::deque<Event*> events;
    std::vector<EventManager*> childManagers;
    std::vector<EventManager*> parentManagers;
    std::map<std::string, std::vector<Listener>> listeners;

    EventManager() = default;
    // Holds owned events and links that point back at it.
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;
    ~EventManager() override;

    // Expires when this manager is destroyed. A listener may delete the
    // object that holds the manager (an element closing itself); whoever
    // delivers and then goes on watches this to know.
    std::weak_ptr<char> lifetimeWatch() const { return lifetime; }

    void triggerEvent(const std::string& tag);
    // Events queued by listeners during the drain are delivered in the same call.
    void update(Step* step) override;
    // Delivers one event without taking it over.
    void handle(Event* event);

    void addListener(const std::string& tag, Listener listener);
    // Links both ways: this manager lists child, and child lists this one as a
    // parent. Refuses (false) a link that would close a loop, along which
    // delivery would never end.
    bool addChildManager(EventManager* child);
    // Returns the position child had, or -1 when it is not a child.
    int removeChildManager(EventManager* child);
    void removeParentManager(EventManager* parent);

private:
    std::shared_ptr<char> lifetime = std::make_shared<char>();

    bool isOrDescendsFrom(const EventManager* manager) const;
};

}  // namespace vesk
