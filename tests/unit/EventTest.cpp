/*
 * Tests EventManager and Event. triggerEvent only queues an event, and update drains the queue
 * first in first out, calls the listeners for each event's tag, passes the event on to the parent
 * managers and deletes it. Parent and child links are kept on both sides. They are refused where
 * they would form a loop, and they are cleared by removeChildManager and by the destructor. Event
 * is also built from JSON, where "type" becomes the tag and "args" fills floatData and stringData.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/json.h>

#include "core/Event.h"
#include "core/EventManager.h"
#include "core/Step.h"

using vesk::Event;
using vesk::EventManager;

namespace {
// Counts the events alive, to show that delivered ones are deleted.
int liveEvents = 0;

// Parses with the jsoncpp reader; a parse failure fails the test through EXPECT_TRUE but still
// returns whatever value the reader left.
Json::Value parse(const std::string& text) {
    Json::Value value;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(text, value)) << text;
    return value;
}
}  // namespace

TEST(EventManager, DeliversFirstInFirstOutIncludingEventsQueuedDuringTheDrain) {
    EventManager manager;
    std::vector<std::string> seen;
    for (const char* tag : {"a", "b", "c", "d"}) {
        // One recorder per tag, so seen lists the tags in the order they are delivered.
        manager.addListener(tag, [&seen](Event* e) { seen.push_back(e->tag); });
    }
    // Registered after the recorder on "a", so "a" is recorded before "d" is queued; "d" lands
    // behind "b" and "c" and must still be delivered by the same update.
    manager.addListener("a", [&manager](Event*) { manager.triggerEvent("d"); });
    manager.triggerEvent("a");
    manager.triggerEvent("b");
    manager.triggerEvent("c");
    // Nothing reaches a listener before update, since triggerEvent only queues.
    EXPECT_TRUE(seen.empty());

    Step step;
    manager.update(&step);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "d"}));
    // The queue is empty afterwards, so the event queued mid-drain was consumed too.
    EXPECT_TRUE(manager.events.empty());
}

TEST(EventManager, DeliveredEventsAreDeleted) {
    // Counts its own construction and destruction through liveEvents.
    struct CountedEvent : Event {
        CountedEvent() : Event("x") { ++liveEvents; }
        ~CountedEvent() override { --liveEvents; }
    };
    EventManager manager;
    // Pushing straight into events skips triggerEvent and hands the manager pointers it will
    // delete.
    manager.events.push_back(new CountedEvent());
    manager.events.push_back(new CountedEvent());
    ASSERT_EQ(liveEvents, 2);
    Step step;
    manager.update(&step);
    EXPECT_EQ(liveEvents, 0);
    // An event with no listeners leaves an empty list under its tag.
    ASSERT_EQ(manager.listeners.count("x"), 1u);
    EXPECT_TRUE(manager.listeners["x"].empty());

    manager.events.push_back(new CountedEvent());
    {
        // A manager destroyed with an event still queued deletes it, leaving only the one queued
        // in manager alive.
        EventManager dying;
        dying.events.push_back(new CountedEvent());
    }
    EXPECT_EQ(liveEvents, 1);
    // Drains manager's remaining event so liveEvents is back to 0 for later tests.
    manager.update(&step);
}

TEST(EventManager, ListenerAddedDuringDeliveryWaitsForTheNextEvent) {
    EventManager manager;
    int lateCalls = 0;
    // The outer listener registers a second listener for "t" while "t" is being delivered. The new
    // one must not run for the event in flight, so lateCalls stays 0 while the list grows to two.
    manager.addListener("t", [&](Event*) { manager.addListener("t", [&lateCalls](Event*) { ++lateCalls; }); });
    manager.triggerEvent("t");
    Step step;
    manager.update(&step);
    EXPECT_EQ(lateCalls, 0);
    EXPECT_EQ(manager.listeners["t"].size(), 2u);
}

TEST(EventManager, EventsReachListenersThenParentsInOrder) {
    EventManager grandparent, parentA, parentB, child;
    std::vector<std::string> seen;
    // record(who) builds a listener that appends who followed by the tag, e.g. "C" + "hit" gives
    // "Chit".
    auto record = [&seen](const std::string& who) { return [&seen, who](Event* e) { seen.push_back(who + e->tag); }; };
    grandparent.addListener("hit", record("G"));
    parentA.addListener("hit", record("A"));
    parentB.addListener("hit", record("B"));
    child.addListener("hit", record("C"));
    EXPECT_TRUE(grandparent.addChildManager(&parentA));
    EXPECT_TRUE(parentA.addChildManager(&child));
    // child now has two parents, A then B, in that order.
    EXPECT_TRUE(parentB.addChildManager(&child));
    // Links that would send an event round in a loop are refused.
    EXPECT_FALSE(child.addChildManager(&grandparent));
    EXPECT_FALSE(child.addChildManager(&child));
    EXPECT_TRUE(child.childManagers.empty());
    EXPECT_TRUE(grandparent.parentManagers.empty());
    EXPECT_EQ(child.parentManagers, (std::vector<EventManager*>{&parentA, &parentB}));

    child.triggerEvent("hit");
    Step step;
    child.update(&step);
    // The child's own listeners run first, then each parent in parentManagers order, with a
    // parent's whole ancestry finished before the next parent: C, then A and A's parent G, then B.
    EXPECT_EQ(seen, (std::vector<std::string>{"Chit", "Ahit", "Ghit", "Bhit"}));
}

TEST(EventManager, RemoveChildManagerUnlinksBothSides) {
    EventManager parent, first, second, stranger;
    parent.addChildManager(&first);
    parent.addChildManager(&second);

    // A manager that is not a child gives -1 and leaves the list untouched.
    EXPECT_EQ(parent.removeChildManager(&stranger), -1);
    EXPECT_EQ(parent.childManagers, (std::vector<EventManager*>{&first, &second}));

    // For a real child the result is its position in childManagers, here 1, and the child's link
    // back to parent is dropped as well.
    EXPECT_EQ(parent.removeChildManager(&second), 1);
    EXPECT_EQ(parent.childManagers, std::vector<EventManager*>{&first});
    EXPECT_TRUE(second.parentManagers.empty());
    EXPECT_EQ(first.parentManagers, std::vector<EventManager*>{&parent});
}

TEST(EventManager, DestructorLeavesNoLinkToTheDeadManager) {
    EventManager survivorParent, survivorChild;
    {
        EventManager middle;
        survivorParent.addChildManager(&middle);
        // middle is linked on both sides, so its destructor has to clear the parent's child entry
        // and the child's parent entry.
        middle.addChildManager(&survivorChild);
    }
    EXPECT_TRUE(survivorParent.childManagers.empty());
    EXPECT_TRUE(survivorChild.parentManagers.empty());
}

TEST(EventManager, DestructorEndsWhenALinkIsOneSided) {
    EventManager parent, child;
    {
        EventManager middle;
        // The links are set directly and do not match: middle lists parent twice while parent
        // lists middle once, and child does not list middle at all. The destructor must still
        // return and clear what the survivors hold.
        middle.parentManagers = {&parent, &parent};
        parent.childManagers = {&middle};
        middle.childManagers = {&child};
    }
    EXPECT_TRUE(parent.childManagers.empty());
    EXPECT_TRUE(child.parentManagers.empty());
}

TEST(Event, FromJsonKeepsNumbersAsFloatsAndStringsAsText) {
    // "first" is an integer in JSON yet lands in floatData as 3.0; the boolean "fourth" is neither
    // number nor string and lands in no map.
    Event event(parse(R"({"type": "T", "args": {"first": 3, "second": 2.5, "third": "S", "fourth": true}})"));
    EXPECT_EQ(event.tag, "T");
    EXPECT_EQ(event.floatData, (std::map<std::string, float>{{"first", 3.0f}, {"second", 2.5f}}));
    EXPECT_EQ(event.stringData, (std::map<std::string, std::string>{{"third", "S"}}));
    EXPECT_TRUE(event.intData.empty());
}

TEST(Event, FromJsonTypeIsReadAsText) {
    // A "type" that is not a string is turned into its text form, with 3.0 written as "3". Null
    // and a missing "type" both give an empty tag, and no "args" leaves both maps empty.
    const struct {
        const char* json;
        const char* tag;
    } cases[] = {
        {R"({"type": "click"})", "click"},
        {R"({"type": 7})", "7"},
        {R"({"type": 2.5})", "2.5"},
        {R"({"type": 3.0})", "3"},
        {R"({"type": true})", "true"},
        {R"({"type": null})", ""},
        {R"({})", ""},
    };
    for (const auto& c : cases) {
        Event event(parse(c.json));
        EXPECT_EQ(event.tag, c.tag) << c.json;
        EXPECT_TRUE(event.floatData.empty());
        EXPECT_TRUE(event.stringData.empty());
    }
}

TEST(Event, SetStringDataCreatesOrOverwrites) {
    Event event("e");
    event.setStringData("k", "1");
    event.setStringData("k", "2");
    // The second call replaces the value under the same key rather than adding an entry.
    EXPECT_EQ(event.stringData, (std::map<std::string, std::string>{{"k", "2"}}));
}
