#pragma once
// One choice offered at the end of a conversation and the id of the
// conversation it leads to ("END" when the file names none).

#include <string>

#include <json/value.h>

#include "core/NodeContent.h"

class Option : public NodeContent {
public:
    std::string text;
    std::string link;

    explicit Option(const Json::Value& json);
};
