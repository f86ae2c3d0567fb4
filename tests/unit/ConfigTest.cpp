/*
 * Checks Config::load, which reads fullscreen, resolution and fps from a JSON file into Config's
 * statics and, when the file is missing, writes one with defaults. The defaults come from the
 * monitor size passed in: each side is 90 % of it, rounded down (1920 x 1080 gives 1728 x 972,
 * 1366 x 768 gives 1229 x 691), with fps 60. The fixture puts sentinel values in the statics
 * before each test so a check can tell which of them load set. windowSizeIsPossible is checked on
 * its own.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include <json/json.h>

#include "core/Config.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
class ConfigFile : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("config.json");

    // True, 1 x 1 and 1.0 differ from every default and case value, so a field that load leaves
    // alone still shows them.
    void SetUp() override {
        Config::fullscreen = true;
        Config::resolution = {1, 1};
        Config::fps = 1.0;
    }
};
}  // namespace

TEST_F(ConfigFile, MissingFileIsWrittenWithMonitorDefaults) {
    Config::load(path, 1920, 1080);
    // Compared byte for byte: key order, tabs and the lack of a final newline are all part of what
    // is written.
    EXPECT_EQ(readWholeFile(path),
              "{\n\t\"fps\" : 60,\n\t\"fullscreen\" : false,\n\t\"resolution\" : \n\t{\n"
              "\t\t\"x\" : 1728,\n\t\t\"y\" : 972\n\t}\n}");
    EXPECT_FALSE(Config::fullscreen);
    EXPECT_EQ(Config::resolution.x, 1728u);
    EXPECT_EQ(Config::resolution.y, 972u);
    EXPECT_EQ(Config::fps, 60.0);
}

TEST_F(ConfigFile, ReadsMembersWithMonitorDerivedDefaults) {
    struct Case {
        const char* json;
        int monitorWidth, monitorHeight;
        bool fullscreen;
        unsigned x, y;
        double fps;
    };
    // Each member falls back on its own: the 800 row gives only x, so y is still 90 % of 768.
    // 1280.9 is cut to 1280, and the leading comment and the unknown extra member are both
    // accepted.
    const Case cases[] = {
        {"{}", 1920, 1080, false, 1728, 972, 60.0},
        {"{\"fps\": 30.5}", 1920, 1080, false, 1728, 972, 30.5},
        {"{\"resolution\": {\"x\": 1280.9, \"y\": 720}}", 1920, 1080, false, 1280, 720, 60.0},
        {"{\"resolution\": {\"x\": 800}}", 1366, 768, false, 800, 691, 60.0},
        {"{}", 1366, 768, false, 1229, 691, 60.0},
        {"// a comment\n{\"fullscreen\": true, \"extra\": 5}", 1000, 1000, true, 900, 900, 60.0},
        // An fps too low to use is still read as written; the frame timing
        // decides what it counts as.
        {"{\"fps\": 0.5}", 1920, 1080, false, 1728, 972, 0.5},
    };
    for (const Case& c : cases) {
        writeWholeFile(path, c.json);
        Config::load(path, c.monitorWidth, c.monitorHeight);
        EXPECT_EQ(Config::fullscreen, c.fullscreen) << c.json;
        EXPECT_EQ(Config::resolution.x, c.x) << c.json;
        EXPECT_EQ(Config::resolution.y, c.y) << c.json;
        EXPECT_EQ(Config::fps, c.fps) << c.json;
        EXPECT_EQ(readWholeFile(path), c.json) << "an existing file is never rewritten";
    }
}

// Nesting deeper than the JSON library's stack limit (1000) is a document that
// does not parse, like a broken one.
TEST_F(ConfigFile, FileThatDoesNotParseKeepsTheRecordAndLogsAnError) {
    const std::string deepArrays = std::string(5000, '[') + std::string(5000, ']');
    const std::string deepMember = "{\"fps\": " + std::string(1001, '[') + std::string(1001, ']') + "}";
    std::string deepObjects;
    for (int i = 0; i < 2000; ++i) deepObjects += "{\"a\": ";
    deepObjects += "1" + std::string(2000, '}');
    for (const std::string& text : {std::string(), std::string("{ \"fps\": 60, "), deepArrays, deepMember, deepObjects}) {
        writeWholeFile(path, text);
        LogCapture log;
        Config::load(path, 1920, 1080);
        // ASSERT, because without exactly one error the entry checks below would read the wrong
        // entry or none.
        ASSERT_EQ(log.count(LogLevel::Error), 1) << text.substr(0, 20);
        const std::string& entry = log.entries.back().second;
        EXPECT_EQ(entry.rfind("JSON parse failed: ", 0), 0u) << entry;
        EXPECT_GT(entry.size(), std::string("JSON parse failed: ").size()) << text.substr(0, 20);
        // The sentinels survive, so nothing from a failed parse is assigned, and the file is not
        // replaced by defaults.
        EXPECT_TRUE(Config::fullscreen);
        EXPECT_EQ(Config::resolution.x, 1u);
        EXPECT_EQ(Config::fps, 1.0);
        EXPECT_EQ(readWholeFile(path), text);
    }
}

// A value of the wrong type is not a parse failure: the library's conversion
// error leaves the load.
TEST_F(ConfigFile, WrongTypesRaiseTheConversionError) {
    for (const char* json : {"[]", "{\"fps\": \"fast\"}", "{\"resolution\": 5}",
                             "{\"resolution\": {\"x\": 3000000000}}", "{\"fullscreen\": [true]}"}) {
        writeWholeFile(path, json);
        // The exception leaves load unhandled rather than being logged.
        EXPECT_THROW(Config::load(path, 1920, 1080), Json::LogicError) << json;
    }
}

// Each side from 1 to 16384, the largest texture and render buffer side of
// Mesa's drivers; a negative side as read is a huge unsigned one.
TEST(WindowSize, EachSideFromOneToTheLargestDrawable) {
    const struct {
        std::uint32_t x, y;
        bool possible;
    } cases[] = {
        {1, 1, true},
        {640, 360, true},
        {16384, 16384, true},
        {0, 360, false},
        {640, 0, false},
        {16385, 360, false},
        {640, 16385, false},
        {static_cast<std::uint32_t>(-640), 360, false},
        {2147483647u, 2147483647u, false},
        {4294967295u, 4294967295u, false},
    };
    // -640 as a uint32 is 4294966656, far above 16384.
    for (const auto& c : cases) EXPECT_EQ(windowSizeIsPossible(c.x, c.y), c.possible) << c.x << " x " << c.y;
}

TEST_F(ConfigFile, FileThatCannotBeCreatedIsAnError) {
    LogCapture log;
    // The folder does not exist, so the file cannot be created; the logged message quotes the full
    // path.
    const std::string unreachable = dir.file("missing-folder/config.json");
    Config::load(unreachable, 1920, 1080);
    EXPECT_TRUE(log.has(LogLevel::Error, "File \"" + unreachable + "\" could not be created."));
}
