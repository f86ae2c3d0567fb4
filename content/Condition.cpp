/*
 * Reads the target and variable that every condition tests, and builds conditions from their
 * entries, linking each to the scenario whose characters it looks up.
 */
#include "content/Condition.h"

#include <stdexcept>

#include "content/ConditionEquality.h"
#include "content/JsonText.h"

Condition::Condition(const Json::Value& json)
    : target(jsonText(json, "target", "NO_TARGET")), variable(jsonText(json, "variable", "NO_VARIABLE")) {}

Condition* createCondition(const Json::Value& json, Scenario* scenario) {
    if (jsonText(json, "type", "NO_TYPE") != "equality") throw std::runtime_error("invalid trigger type");
    Condition* condition = new ConditionEquality(json);
    // evaluate throws without this link.
    condition->scenario = scenario;
    return condition;
}
