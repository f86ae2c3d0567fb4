/*
 * Builds the conversation's dialogue lines and options from their arrays in file order, and owns
 * them. A constructor that throws deletes what it built, because the destructor never runs for a
 * half-built object.
 */
#include "content/Conversation.h"

#include "content/Dialogue.h"
#include "content/JsonText.h"
#include "content/Option.h"

Conversation::Conversation(Scenario* scenario, const Json::Value& json)
    : scenario(scenario), id(jsonText(json, "id", "NO_ID")) {
    try {
        const Json::Value lines = json.get("dialogue", Json::Value());
        for (Json::ArrayIndex i = 0; i < lines.size(); ++i) dialogue.push_back(new Dialogue(scenario, lines[i]));
        const Json::Value choices = json.get("options", Json::Value());
        for (Json::ArrayIndex i = 0; i < choices.size(); ++i) options.push_back(new Option(choices[i]));
    } catch (...) {
        deleteOwned();
        throw;
    }
}

Conversation::~Conversation() { deleteOwned(); }

void Conversation::deleteOwned() {
    // Lines are deleted newest first; options are deleted in order.
    for (auto it = dialogue.rbegin(); it != dialogue.rend(); ++it) delete *it;
    dialogue.clear();
    for (Option* option : options) delete option;
    options.clear();
}
