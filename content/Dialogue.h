#pragma once
// One line of a conversation: its speaker, its texts in order, the events it
// raises and the conditions it carries. Nothing moves its text cursor.

#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

#include "core/NodeContent.h"

namespace vesk {
class Event;
}
class Condition;
class Scenario;

class Dialogue : public NodeContent {
public:
    // Id of the speaking character; not checked against the scenario.
    std::string speaker;
    std::vector<std::string> text;
    // -1: before the first text.
    std::int32_t currentText = -1;
    // Owned.
    std::vector<vesk::Event*> triggers;
    // Owned.
    std::vector<Condition*> conditions;
    // Not owned.
    Scenario* scenario;

    // A condition or trigger entry that is refused raises its exception after
    // what was built is deleted.
    Dialogue(Scenario* scenario, const Json::Value& json);
    ~Dialogue() override;

    Dialogue(const Dialogue&) = delete;
    Dialogue& operator=(const Dialogue&) = delete;

private:
    void deleteOwned();
};
