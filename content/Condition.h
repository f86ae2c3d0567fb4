#pragma once
// A test of one variable of one scenario character, attached to a dialogue
// line. Conditions are made by createCondition from a "conditions" entry.

#include <string>

#include <json/value.h>

#include "core/NodeContent.h"

class Scenario;

class Condition : public NodeContent {
public:
    // Id of the character whose variable is tested.
    std::string target;
    std::string variable;
    // Whose characters are tested; set by createCondition. Not owned.
    Scenario* scenario = nullptr;

    // True when the condition holds.
    virtual bool evaluate() = 0;

protected:
    explicit Condition(const Json::Value& json);
};

// Builds the condition the entry's "type" names, linked to the scenario; the
// caller owns it. Only "equality" exists; any other type raises
// std::runtime_error("invalid trigger type").
Condition* createCondition(const Json::Value& json, Scenario* scenario);
