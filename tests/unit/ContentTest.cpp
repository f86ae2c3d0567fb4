// Scenario content that needs no window: text conversion, characters,
// options, dialogue lines, conversations, conditions, the refusals of the
// two factories and texture-sampler definitions that do not parse. The Scenario itself, its assets and condition evaluation
// against its characters are tested in tests/gl/ScenarioGlTest.cpp.

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/json.h>

#include "content/Asset.h"
#include "content/AssetTextureSampler.h"
#include "content/Character.h"
#include "content/Condition.h"
#include "content/ConditionEquality.h"
#include "content/Conversation.h"
#include "content/Dialogue.h"
#include "content/JsonText.h"
#include "content/Option.h"
#include "core/Event.h"
#include "core/Log.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// A parse failure is a non-fatal EXPECT, so the row's own checks still run on the value returned.
Json::Value parse(const std::string& text) {
    Json::Value value;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(text, value)) << text;
    return value;
}

// The message of the std::runtime_error that call raises ("" when none).
template <typename Call>
std::string runtimeErrorOf(Call call) {
    // Only std::runtime_error is caught; anything else leaves the helper and fails the test as
    // uncaught.
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

using Texts = std::vector<std::string>;
using Variables = std::map<std::string, std::string>;
}  // namespace

TEST(JsonText, ConvertsEveryScalarKind) {
    const struct {
        const char* json;
        const char* text;
    } cases[] = {
        {"null", ""},
        {"\"angry\"", "angry"},
        {"3", "3"},
        {"-7", "-7"},
        {"18446744073709551615", "18446744073709551615"},
        {"2.5", "2.5"},
        {"3.0", "3"},
        {"0.1", "0.10000000000000001"},
        {"-0.25", "-0.25"},
        {"1e20", "1e+20"},
        {"true", "true"},
        {"false", "false"},
    };
    // Reals print with up to 17 significant digits and no empty fraction: 3.0 gives 3, and 0.1
    // gives 0.10000000000000001. The largest unsigned 64-bit value stays exact.
    for (const auto& c : cases) EXPECT_EQ(jsonText(parse(c.json)), c.text) << c.json;
    // Arrays and objects have no text form and raise Json::LogicError.
    EXPECT_THROW(jsonText(parse("[1]")), Json::LogicError);
    EXPECT_THROW(jsonText(parse("{\"a\": 1}")), Json::LogicError);
}

TEST(JsonText, FallbackOnlyForAMissingKey) {
    const Json::Value object = parse(R"({"null": null, "real": 4.0, "text": "x"})");
    // Only an absent key takes the fallback. A null value gives the empty string, and a root that
    // is not an object counts as having no keys.
    EXPECT_EQ(jsonText(object, "missing", "NO_ID"), "NO_ID");
    EXPECT_EQ(jsonText(object, "null", "NO_ID"), "");
    EXPECT_EQ(jsonText(object, "real", "NO_ID"), "4");
    EXPECT_EQ(jsonText(object, "text", "NO_ID"), "x");
    EXPECT_EQ(jsonText(parse("null"), "text", "NO_ID"), "NO_ID");
}

TEST(Character, ReadsIdAndVariablesAsText) {
    const struct {
        const char* json;
        const char* id;
        Variables variables;
    } cases[] = {
        {"{}", "NO_ID", {}},
        {"null", "NO_ID", {}},
        {R"({"id": null, "variables": null})", "", {}},
        {R"({"id": 7, "variables": {}})", "7", {}},
        {R"({"id": "guard", "variables": {"mood": "angry", "count": 3, "brave": true, "height": 1.5,
             "ratio": 3.0, "none": null}})",
         "guard",
         {{"mood", "angry"}, {"count", "3"}, {"brave", "true"}, {"height", "1.5"}, {"ratio", "3"}, {"none", ""}}},
    };
    for (const auto& c : cases) {
        // id defaults to NO_ID, and each variable value becomes text by jsonText's rules, so 3.0
        // reads as 3 and null as the empty string.
        const Character character(parse(c.json));
        EXPECT_EQ(character.id, c.id) << c.json;
        EXPECT_EQ(character.variables, c.variables) << c.json;
    }
}

TEST(Character, RefusesVariablesThatAreNoObjectAndValuesThatAreNoText) {
    for (const char* json : {R"({"variables": []})", R"({"variables": "mood"})", R"({"variables": {"a": [1]}})",
                             R"({"variables": {"a": {"b": 1}}})", "[]"}) {
        // A root array throws too, as does any variable value that jsonText cannot turn into text.
        EXPECT_THROW(Character{parse(json)}, Json::LogicError) << json;
    }
}

TEST(Option, TextAndLinkWithTheirDefaults) {
    const struct {
        const char* json;
        const char* text;
        const char* link;
    } cases[] = {
        {"{}", "", "END"},
        {"null", "", "END"},
        {R"({"text": "Run"})", "Run", "END"},
        {R"({"text": "Talk", "link": "talk"})", "Talk", "talk"},
        {R"({"text": 2, "link": null})", "2", ""},
    };
    // link defaults to END only when the key is absent; an explicit null gives the empty string,
    // and a numeric text becomes 2.
    for (const auto& c : cases) {
        const Option option(parse(c.json));
        EXPECT_EQ(option.text, c.text) << c.json;
        EXPECT_EQ(option.link, c.link) << c.json;
    }
}

TEST(Dialogue, SpeakerAndTextsInFileOrder) {
    const struct {
        const char* json;
        const char* speaker;
        Texts text;
    } cases[] = {
        {"{}", "NO_SPEAKER_DEFINED", {}},
        {"null", "NO_SPEAKER_DEFINED", {}},
        {R"({"speaker": null, "text": null})", "", {}},
        {R"({"speaker": "guard", "text": "Stop"})", "guard", {}},
        {R"({"text": 5})", "NO_SPEAKER_DEFINED", {}},
        {R"({"text": {}})", "NO_SPEAKER_DEFINED", {}},
        {R"({"speaker": "guard", "text": ["Stop", 5, 0.5, null, "Who is there"]})",
         "guard",
         {"Stop", "5", "0.5", "", "Who is there"}},
    };
    for (const auto& c : cases) {
        // The scenario pointer is stored as given; a null one is enough because nothing here reads
        // it.
        const Dialogue line(nullptr, parse(c.json));
        EXPECT_EQ(line.speaker, c.speaker) << c.json;
        EXPECT_EQ(line.text, c.text) << c.json;
        // currentText starts at -1 in every case. A text that is not an array, as in the Stop, 5
        // and {} rows, leaves the list empty, while null entries inside an array become empty
        // strings.
        EXPECT_EQ(line.currentText, -1);
        EXPECT_TRUE(line.triggers.empty());
        EXPECT_TRUE(line.conditions.empty());
        EXPECT_EQ(line.scenario, nullptr);
    }
}

TEST(Dialogue, BuildsTriggersAndConditionsInFileOrder) {
    const Dialogue line(nullptr, parse(R"({
        "triggers": [{"type": "alarm", "args": {"level": 2, "room": "hall"}}, {"type": "door"}],
        "conditions": [{"type": "equality", "target": "guard", "variable": "mood", "value": "angry"},
                       {"type": "equality", "value": 3.0}]
    })"));
    ASSERT_EQ(line.triggers.size(), 2u);
    EXPECT_EQ(line.triggers[0]->tag, "alarm");
    // Numeric args land in floatData and string args in stringData, both keyed by the arg name.
    EXPECT_FLOAT_EQ(line.triggers[0]->floatData.at("level"), 2.0f);
    EXPECT_EQ(line.triggers[0]->stringData.at("room"), "hall");
    EXPECT_EQ(line.triggers[1]->tag, "door");

    ASSERT_EQ(line.conditions.size(), 2u);
    const auto* first = dynamic_cast<const ConditionEquality*>(line.conditions[0]);
    const auto* second = dynamic_cast<const ConditionEquality*>(line.conditions[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->target, "guard");
    EXPECT_EQ(first->variable, "mood");
    EXPECT_EQ(first->value, "angry");
    // Missing fields of a condition take their defaults, and the value 3.0 becomes the text 3.
    EXPECT_EQ(second->target, "NO_TARGET");
    EXPECT_EQ(second->variable, "NO_VARIABLE");
    EXPECT_EQ(second->value, "3");
}

// What was built before a refused entry is deleted (the leak check of every
// test run would report it otherwise).
TEST(Dialogue, RefusedEntriesRaiseTheirExceptions) {
    const char* refusedCondition = R"({"triggers": [{"type": "a"}], "text": ["x"],
        "conditions": [{"type": "equality"}, {"type": "Equality"}]})";
    // "Equality" differs only in case and is refused; the condition factory's message still speaks
    // of a trigger type.
    EXPECT_EQ(runtimeErrorOf([&] { Dialogue(nullptr, parse(refusedCondition)); }), "invalid trigger type");
    // A null entry has no type and is refused the same way.
    EXPECT_EQ(runtimeErrorOf([&] { Dialogue(nullptr, parse(R"({"conditions": [null]})")); }),
              "invalid trigger type");
    for (const char* json : {R"({"text": {"a": "b"}})", R"({"text": [["nested"]]})", R"({"conditions": [1]})",
                             R"({"conditions": [{"type": "equality"}, "x"]})", R"({"speaker": [1]})"}) {
        // Nested or object texts and a non-text speaker raise the JSON library's conversion error
        // instead.
        EXPECT_THROW(Dialogue(nullptr, parse(json)), Json::LogicError) << json;
    }
}

TEST(Conversation, LinesThenOptionsInFileOrder) {
    const Conversation conversation(nullptr, parse(R"({
        "id": "intro",
        "options": [{"text": "Run"}, {"text": "Talk", "link": "talk"}],
        "dialogue": [{"speaker": "guard", "text": ["Stop"]}, null]
    })"));
    // Both lists keep file order; the null dialogue entry is built with the defaults, so its
    // speaker is NO_SPEAKER_DEFINED.
    EXPECT_EQ(conversation.id, "intro");
    EXPECT_EQ(conversation.currentDialogue, -1);
    EXPECT_EQ(conversation.scenario, nullptr);
    ASSERT_EQ(conversation.dialogue.size(), 2u);
    EXPECT_EQ(conversation.dialogue[0]->speaker, "guard");
    EXPECT_EQ(conversation.dialogue[0]->text, Texts{"Stop"});
    EXPECT_EQ(conversation.dialogue[1]->speaker, "NO_SPEAKER_DEFINED");
    ASSERT_EQ(conversation.options.size(), 2u);
    EXPECT_EQ(conversation.options[0]->text, "Run");
    EXPECT_EQ(conversation.options[0]->link, "END");
    EXPECT_EQ(conversation.options[1]->text, "Talk");
    EXPECT_EQ(conversation.options[1]->link, "talk");
}

TEST(Conversation, MissingOrNonArrayListsHoldNothing) {
    for (const char* json : {"{}", "null", R"({"id": null, "dialogue": "x", "options": 4})",
                             R"({"dialogue": null, "options": {}})"}) {
        const Conversation conversation(nullptr, parse(json));
        // Lists that are missing, null or of another JSON type are skipped without error.
        EXPECT_TRUE(conversation.dialogue.empty()) << json;
        EXPECT_TRUE(conversation.options.empty()) << json;
        EXPECT_EQ(conversation.currentDialogue, -1);
    }
    // The id follows jsonText's fallback: NO_ID when absent, empty when null.
    EXPECT_EQ(Conversation(nullptr, parse("{}")).id, "NO_ID");
    EXPECT_EQ(Conversation(nullptr, parse(R"({"id": null})")).id, "");
}

TEST(Conversation, RefusedEntriesRaiseTheirExceptions) {
    const char* refusedLine = R"({"options": [{"text": "a"}],
        "dialogue": [{"text": ["ok"]}, {"conditions": [{"type": "NO_TYPE"}]}]})";
    // A refused condition deep inside a dialogue line escapes the whole Conversation constructor,
    // even though a line and an option were built before it.
    EXPECT_EQ(runtimeErrorOf([&] { Conversation(nullptr, parse(refusedLine)); }), "invalid trigger type");
    // An object in place of the dialogue list, a number among the options and a boolean line each
    // raise the conversion error.
    for (const char* json : {R"({"dialogue": {"a": {}}})", R"({"options": [{}, 3]})", R"({"dialogue": [true]})"}) {
        EXPECT_THROW(Conversation(nullptr, parse(json)), Json::LogicError) << json;
    }
}

TEST(CreateCondition, OnlyEqualityIsAKind) {
    const Json::Value only = parse(R"({"type": "equality"})");
    // The test deletes the returned condition itself below.
    Condition* condition = createCondition(only, nullptr);
    const auto* equality = dynamic_cast<ConditionEquality*>(condition);
    ASSERT_NE(equality, nullptr);
    EXPECT_EQ(equality->target, "NO_TARGET");
    EXPECT_EQ(equality->variable, "NO_VARIABLE");
    EXPECT_EQ(equality->value, "NO_REQUIRED_VALUE");
    EXPECT_EQ(equality->scenario, nullptr);
    delete condition;

    // Matching is exact: a different case, a trailing space, an empty or null type and a missing
    // one are all refused.
    for (const char* json : {"{}", "null", R"({"type": "Equality"})", R"({"type": "NO_TYPE"})", R"({"type": ""})",
                             R"({"type": null})", R"({"type": "equality "})"}) {
        EXPECT_EQ(runtimeErrorOf([&] { delete createCondition(parse(json), nullptr); }), "invalid trigger type")
            << json;
    }
}

TEST(ConditionEquality, WithoutAScenarioThereIsNothingToTest) {
    ConditionEquality condition(parse(R"({"target": "guard", "variable": "mood", "value": "angry"})"));
    // The condition is built without any scenario, and the failure comes from evaluate, not from
    // construction.
    EXPECT_THROW(condition.evaluate(), std::out_of_range);
}

// Refused types throw before any resource is made, so no window is needed.
TEST(CreateAsset, RefusesEveryOtherType) {
    for (const char* json : {"{}", "null", R"({"type": "Texture"})", R"({"type": "NO_TYPE"})", R"({"type": null})",
                             R"({"type": "sound", "src": "a.ogg"})", R"({"type": "textureSampler "})",
                             R"({"type": 1})"}) {
        // Matching is exact, so a trailing space or a different case is refused, as are a number
        // and a missing type.
        EXPECT_EQ(runtimeErrorOf([&] { delete createAsset(parse(json)); }), "invalid asset type") << json;
    }
    // A root array raises the JSON library's conversion error rather than the runtime_error.
    EXPECT_THROW(createAsset(parse("[]")), Json::LogicError);
}

// A definition that does not parse, nested past the JSON library's stack limit
// (1000) included, leaves the asset without a sampler and logs nothing beyond
// the reading of the file; no texture is made, so no window is needed.
TEST(AssetTextureSampler, DefinitionThatDoesNotParseGivesNoSampler) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "assets/textures");
    // Changes the working directory to the temporary one for this scope, so the relative asset
    // path resolves inside it.
    WorkingDirectory inDir(dir.path());
    std::string deepObjects;
    for (int i = 0; i < 2000; ++i) deepObjects += "{\"u\": ";
    deepObjects += "1" + std::string(2000, '}');
    // The same five kinds of broken text as in the config test: empty, cut off, and nested past
    // the limit as arrays, inside a member and as objects.
    const std::string definitions[] = {
        "",
        "{\"u\": ",
        std::string(5000, '[') + std::string(5000, ']'),
        "{\"t\": \"hero.png\", \"w\": " + std::string(1001, '[') + std::string(1001, ']') + "}",
        deepObjects,
    };
    for (const std::string& definition : definitions) {
        writeWholeFile("assets/textures/hero.def", definition);
        LogCapture log;
        // A fresh asset for each definition; src is looked up under assets/textures, where each
        // definition is written.
        const AssetTextureSampler asset(parse(R"({"id": "hero-frame", "src": "hero.def"})"));
        EXPECT_EQ(asset.sampler, nullptr) << definition.substr(0, 20);
        // Warnings and errors are counted together, so a message at either level fails the row.
        EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0) << definition.substr(0, 20);
    }
}
