#pragma once
// Parsing of a whole JSON document with JsonCpp's default reader, for every
// file the engine reads as JSON.

#include <string>

#include <json/value.h>

// Parses text into root. A document the reader refuses gives false with its
// error text in errors; so does one nested deeper than the reader's stack
// limit, which the reader reports by throwing.
bool parseJsonDocument(const std::string& text, Json::Value& root, std::string& errors);
