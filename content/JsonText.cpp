/*
 * Converts JSON values to text, writing reals with std::to_chars instead of JsonCpp's formatter.
 */
#include "content/JsonText.h"

#include <charconv>

std::string jsonText(const Json::Value& value) {
    if (value.type() != Json::realValue) return value.asString();
    // 32 bytes hold any 17-digit general-format double with its sign and exponent.
    char text[32];
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, value.asDouble(), std::chars_format::general, 17);
    return std::string(text, result.ptr);
}

std::string jsonText(const Json::Value& object, const char* key, const std::string& fallback) {
    return jsonText(object.get(key, fallback));
}
