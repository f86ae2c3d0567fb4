/*
 * Starts the game in a fresh temporary folder under a 1280 by 720 Xvfb and checks how it starts.
 * On a first run it makes its data folders and writes a default configuration with exact text. It
 * opens its window at the configured size and ends with status 0 when asked to close. A
 * configuration that does not parse ends the game with a non-zero status, leaves the file as it
 * was and opens no window. With no reachable display the game ends with status 1 and writes to
 * standard error, after it has already made its folders.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "support/OmbrelEnvironment.h"
#include "support/TempDir.h"
#include "support/WindowWait.h"
#include "support/XWindows.h"
#include "support/Xvfb.h"

namespace {
// The configuration written on a first run for a 1280 by 720 screen: nine
// tenths of each side, 60 frames per second, windowed.
const char* const kDefaultConfig =
    "{\n"
    "\t\"fps\" : 60,\n"
    "\t\"fullscreen\" : false,\n"
    "\t\"resolution\" : \n"
    "\t{\n"
    "\t\t\"x\" : 1152,\n"
    "\t\t\"y\" : 648\n"
    "\t}\n"
    "}";

// Copies the assets but makes no data folder, so each test starts as a first run unless it writes
// one.
class OmbrelRun : public ::testing::Test {
protected:
    XvfbServer server{1280, 720};
    TempDir work;

    void SetUp() override {
        ASSERT_TRUE(server.running()) << "Xvfb did not start";
        std::filesystem::copy(std::string(SOURCE_ROOT) + "/assets", work.path() / "assets",
                              std::filesystem::copy_options::recursive);
    }

    // Its output goes nowhere this test reads.
    ChildProcess start() {
        return ChildProcess({OMBREL_EXECUTABLE}, work.path().string(), ombrelEnvironment(server.display()));
    }
};
}  // namespace

TEST_F(OmbrelRun, FirstRunWritesConfigOpensWindowAndClosesOnRequest) {
    ChildProcess game = start();
    WindowInfo window;
    // 1152 by 648 is nine tenths of each side of the 1280 by 720 screen.
    ASSERT_TRUE(waitForWindowAt(game, server.display(), "Ombrel", {kEngineWindowX, kEngineWindowY, 1152, 648}, window));

    for (const char* folder : {"data", "data/screenshots", "data/images"}) {
        EXPECT_TRUE(std::filesystem::is_directory(work.path() / folder)) << folder;
    }
    // An exact comparison: the tabs, the spacing around the colons and the absence of a final
    // newline all count.
    EXPECT_EQ(readWholeFile(work.file("data/config.json")), kDefaultConfig);

    ASSERT_TRUE(requestClose(server.display(), window.id));
    EXPECT_EQ(game.wait(kProgramWaitBound), std::optional<int>(0));
}

TEST_F(OmbrelRun, ConfiguredResolutionIsUsed) {
    std::filesystem::create_directory(work.path() / "data");
    // Written before the start, so the game must take these values instead of writing its default.
    writeWholeFile(work.file("data/config.json"), "{\"resolution\": {\"x\": 640, \"y\": 480}, \"fps\": 30}");
    ChildProcess game = start();
    WindowInfo window;
    ASSERT_TRUE(waitForWindowAt(game, server.display(), "Ombrel", {kEngineWindowX, kEngineWindowY, 640, 480}, window));
    ASSERT_TRUE(requestClose(server.display(), window.id));
    EXPECT_EQ(game.wait(kProgramWaitBound), std::optional<int>(0));
}

TEST_F(OmbrelRun, ConfigThatDoesNotParseEndsWithFailureAndIsKept) {
    std::filesystem::create_directory(work.path() / "data");
    const std::string broken = "{ \"fps\": 60, ";
    writeWholeFile(work.file("data/config.json"), broken);
    ChildProcess game = start();
    // Yields no value if the game is still running when the bound passes.
    std::optional<int> status = game.wait(kProgramWaitBound);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_NE(*status, 0);
    EXPECT_EQ(readWholeFile(work.file("data/config.json")), broken);
    // The failure comes before any window is made.
    EXPECT_FALSE(findWindow(server.display(), "Ombrel").has_value());
}

TEST(OmbrelStartup, NoDisplayEndsWithStatusOneAfterReportingTheGlfwError) {
    TempDir work;
    // DISPLAY names a display that no server is on, and the empty WAYLAND_DISPLAY leaves no
    // Wayland connection to try either. The shell then prints the game's exit status as the only
    // output on the pipe, because standard error goes to the file.
    std::string command = std::string("cd '") + work.path().string() + "' && DISPLAY=:9999 WAYLAND_DISPLAY= '" +
                          OMBREL_EXECUTABLE + "' 2>stderr.txt; echo $?";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[32] = {};
    // The first line of the pipe is the status that echo printed.
    ASSERT_NE(fgets(buffer, sizeof buffer, pipe), nullptr);
    pclose(pipe);
    EXPECT_EQ(std::string(buffer), "1\n");
    EXPECT_FALSE(readWholeFile(work.file("stderr.txt")).empty());
    // The folders exist even though no window could be made, so they are created before the
    // window.
    EXPECT_TRUE(std::filesystem::is_directory(work.path() / "data/screenshots"));
}
