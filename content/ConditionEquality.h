#pragma once
// The condition that a character's variable equals a given text exactly.

#include <string>

#include "content/Condition.h"

class ConditionEquality : public Condition {
public:
    std::string value;

    explicit ConditionEquality(const Json::Value& json);

    // Makes an info entry with the outcome. An unknown character or variable
    // (or no scenario) raises std::out_of_range.
    bool evaluate() override;
};
