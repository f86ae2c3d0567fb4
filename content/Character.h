#pragma once
// A scenario character: an id that conditions name as their target, and named
// variables held as text.

#include <map>
#include <string>

#include <json/value.h>

#include "core/NodeContent.h"

class Character : public NodeContent {
public:
    std::string id;
    std::map<std::string, std::string> variables;

    explicit Character(const Json::Value& json);
};
