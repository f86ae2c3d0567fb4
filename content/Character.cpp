/*
 * Copies each member of "variables" into the map as text, keyed by member name; an absent object
 * gives no variables.
 */
#include "content/Character.h"

#include "content/JsonText.h"

Character::Character(const Json::Value& json) : id(jsonText(json, "id", "NO_ID")) {
    const Json::Value values = json.get("variables", Json::Value());
    for (const std::string& name : values.getMemberNames()) variables[name] = jsonText(values[name]);
}
