/*
 * Builds one dialogue line from its JSON entry: the speaker with a placeholder fallback, each text
 * entry as text, and the triggers and conditions it owns until deleteOwned frees them.
 */
#include "content/Dialogue.h"

#include "content/Condition.h"
#include "content/JsonText.h"
#include "core/Event.h"

Dialogue::Dialogue(Scenario* scenario, const Json::Value& json)
    : speaker(jsonText(json, "speaker", "NO_SPEAKER_DEFINED")), scenario(scenario) {
    // A throwing constructor never runs its destructor, so the handler frees what the earlier
    // entries built and rethrows; missing arrays read as null, of size 0.
    try {
        const Json::Value texts = json.get("text", Json::Value());
        for (Json::ArrayIndex i = 0; i < texts.size(); ++i) text.push_back(jsonText(texts[i]));
        const Json::Value events = json.get("triggers", Json::Value());
        for (Json::ArrayIndex i = 0; i < events.size(); ++i) triggers.push_back(new vesk::Event(events[i]));
        const Json::Value tests = json.get("conditions", Json::Value());
        for (Json::ArrayIndex i = 0; i < tests.size(); ++i) conditions.push_back(createCondition(tests[i], scenario));
    } catch (...) {
        deleteOwned();
        throw;
    }
}

Dialogue::~Dialogue() { deleteOwned(); }

void Dialogue::deleteOwned() {
    for (auto it = triggers.rbegin(); it != triggers.rend(); ++it) delete *it;
    triggers.clear();
    for (auto it = conditions.rbegin(); it != conditions.rend(); ++it) delete *it;
    conditions.clear();
}
