#include <gtest/gtest.h>

#include "core/Config.h"
#include "core/Log.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
class ConfigFile : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("config.json");

    void SetUp() override {
        Config::fullscreen = true;
        Config::resolution = {1, 1};
        Config::fps = 1.0;
    }
};
}  // namespace

TEST_F(ConfigFile, MissingFileIsWrittenWithMonitorDefaults) {
    Config::load(path, 1920, 1080);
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
    const Case cases[] = {
        {"{}", 1920, 1080, false, 1728, 972, 60.0},
        {"{\"fps\": 30.5}", 1920, 1080, false, 1728, 972, 30.5},
        {"{\"resolution\": {\"x\": 1280.9, \"y\": 720}}", 1920, 1080, false, 1280, 720, 60.0},
        {"{\"resolution\": {\"x\": 800}}", 1366, 768, false, 800, 691, 60.0},
        {"{}", 1366, 768, false, 1229, 691, 60.0},
        {"// a comment\n{\"fullscreen\": true, \"extra\": 5}", 1000, 1000, true, 900, 900, 60.0},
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

TEST_F(ConfigFile, FileThatDoesNotParseKeepsTheRecordAndLogsAnError) {
    writeWholeFile(path, "");
    LogCapture log;
    Config::load(path, 1920, 1080);
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(log.entries.back().second.rfind("JSON parse failed: ", 0), 0u);
    EXPECT_TRUE(Config::fullscreen);
    EXPECT_EQ(Config::resolution.x, 1u);
    EXPECT_EQ(readWholeFile(path), "");
}

TEST_F(ConfigFile, FileThatCannotBeCreatedIsAnError) {
    LogCapture log;
    const std::string unreachable = dir.file("missing-folder/config.json");
    Config::load(unreachable, 1920, 1080);
    EXPECT_TRUE(log.has(LogLevel::Error, "File \"" + unreachable + "\" could not be created."));
}
