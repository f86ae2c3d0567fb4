/*
 * Wraps JsonCpp's reader so that both a refused document and a thrown exception end as false, with
 * the message in errors.
 */
#include "core/JsonDocument.h"

#include <json/reader.h>

bool parseJsonDocument(const std::string& text, Json::Value& root, std::string& errors) {
    Json::Reader reader;
    try {
        if (reader.parse(text, root)) return true;
        errors = reader.getFormattedErrorMessages();
    } catch (const Json::Exception& error) {
        errors = error.what();
    }
    return false;
}
