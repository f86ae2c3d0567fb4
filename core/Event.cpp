/*
 * Builds events from a bare tag or from a parsed JSON object. With JSON, the object's "type"
 * becomes the tag, and each member of "args" goes into the float or the string map according to
 * its JSON kind. Nothing here fills intData.
 */
#include "core/Event.h"

#include <cstdio>
#include <utility>

#include <json/json.h>

namespace vesk {

namespace {
// JsonCpp writes reals with a trailing ".0"; content text writes them as
// "%.17g" does.
std::string jsonText(const Json::Value& value) {
    // A real "type" is printed with up to 17 significant digits, so 2.5 gives "2.5" rather than
    // JsonCpp's own text; every other kind goes through asString.
    if (value.type() == Json::realValue) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", value.asDouble());
        return text;
    }
    return value.asString();
}
}  // namespace

Event::Event(std::string tag) : tag(std::move(tag)) {}

Event::Event(const Json::Value& json) : tag(jsonText(json["type"])) {
    const Json::Value& args = json["args"];
    for (const std::string& name : args.getMemberNames()) {
        const Json::Value& arg = args[name];
        // Numeric args are stored as floats, so a large integer such as 16777217 comes back as
        // 16777216.
        if (arg.isDouble()) {
            floatData[name] = static_cast<float>(arg.asDouble());
        } else if (arg.isString()) {
            setStringData(name, arg.asString());
        }
    }
}

void Event::setStringData(const std::string& key, const std::string& value) { stringData[key] = value; }

}  // namespace vesk
