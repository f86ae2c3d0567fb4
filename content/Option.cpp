/*
 * Reads an option's text and link, defaulting to empty and END.
 */
#include "content/Option.h"

#include "content/JsonText.h"

Option::Option(const Json::Value& json) : text(jsonText(json, "text", "")), link(jsonText(json, "link", "END")) {}
