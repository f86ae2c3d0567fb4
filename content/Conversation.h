#pragma once
// An ordered list of dialogue lines followed by the options that lead on to
// other conversations. Nothing moves its line cursor.

#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

#include "core/NodeContent.h"

class Dialogue;
class Option;
class Scenario;

class Conversation : public NodeContent {
public:
    // -1: before the first line.
    std::int32_t currentDialogue = -1;
    // Not owned.
    Scenario* scenario;
    // Owned, in file order.
    std::vector<Option*> options;
    std::string id;
    // Owned, in file order.
    std::vector<Dialogue*> dialogue;

    // An entry that is refused raises its exception after what was built is
    // deleted.
    Conversation(Scenario* scenario, const Json::Value& json);
    ~Conversation() override;

    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

private:
    void deleteOwned();
};
