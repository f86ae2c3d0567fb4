/*
 * Compares a character's variable with the required text. Both are looked up through the scenario
 * with at, so a missing entry throws instead of being inserted.
 */
#include "content/ConditionEquality.h"

#include <stdexcept>

#include "content/Character.h"
#include "content/JsonText.h"
#include "content/Scenario.h"
#include "core/Log.h"

ConditionEquality::ConditionEquality(const Json::Value& json)
    : Condition(json), value(jsonText(json, "value", "NO_REQUIRED_VALUE")) {}

bool ConditionEquality::evaluate() {
    // A condition built without createCondition has no characters to test.
    if (scenario == nullptr) throw std::out_of_range("condition without a scenario");
    const Character* character = scenario->characters.at(target);
    const std::string& actual = character->variables.at(variable);
    // The comparison is exact and case-sensitive: "Yes" does not equal "yes".
    const bool passed = actual == value;
    logInfo(std::string(passed ? "Condition passed: " : "Condition failed: ") + target + "->" + variable + "(" +
            actual + ") == " + value);
    return passed;
}
