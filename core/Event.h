#pragma once
// A tagged event with named string, float and integer arguments.

#include <cstdint>
#include <map>
#include <string>

#include "core/Node.h"

namespace Json {
class Value;
}

namespace vesk {

class Event : public Node {
public:
    std::map<std::string, std::string> stringData;
    std::map<std::string, float> floatData;
    std::map<std::string, std::int32_t> intData;
    std::string tag;

    explicit Event(std::string tag);
    // Json::Value converts from a C string too; this keeps Event("click") a tag.
    explicit Event(const char* tag) : Event(std::string(tag)) {}
    // Tag from "type"; numeric "args" become floats, string ones strings, and
    // the rest are skipped.
    explicit Event(const Json::Value& json);

    void setStringData(const std::string& key, const std::string& value);
};

}  // namespace vesk
