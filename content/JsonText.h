#pragma once
// Text conversion of scenario JSON values. JsonCpp's own conversion writes a
// real such as 3.0 as "3.0"; content text holds reals as "%.17g" writes them
// ("3", "2.5"), with a decimal point whatever the locale.

#include <string>

#include <json/value.h>

// The value as text: null "", strings as they are, integers in decimal,
// booleans "true"/"false"; arrays and objects raise JsonCpp's exception.
std::string jsonText(const Json::Value& value);

// object.get(key, fallback) as text: the fallback only when the key is missing.
std::string jsonText(const Json::Value& object, const char* key, const std::string& fallback);
