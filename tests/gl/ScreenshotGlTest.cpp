/*
 * Calls Game::saveScreenshot in a temporary working directory against a 2 x 1 offscreen picture.
 * The tests check the file's name, the TGA bytes written and the log entries for a good save, an
 * empty viewport, a missing folder and a full device. The fixture's members are built in order:
 * the directory, then the switch into it, then the log capture. SetUp creates data/screenshots
 * inside that directory, fills two known pixels, leaves the picture bound and sets the game's
 * viewport to its size, so the save reads just those pixels. namesBetween lists each name the
 * clock could give over a window, since the seconds can tick during a call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/Game.h"
#include "render/FrameBufferInterface.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

// The names a screenshot taken between the two moments may have.
std::set<std::string> namesBetween(std::time_t first, std::time_t last) {
    // Builds one name for each whole second from first to last, both included. Each name is the
    // unpadded local year-month-day, an underscore, then the epoch seconds. struct tm counts years
    // from 1900 and months from 0, hence the +1900 and +1.
    std::set<std::string> names;
    for (std::time_t t = first; t <= last; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char date[64];
        std::snprintf(date, sizeof date, "%d-%d-%d_", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        names.insert("data/screenshots/" + std::string(date) + std::to_string(static_cast<long long>(t)) + ".tga");
    }
    return names;
}

class ScreenshotGl : public GlTest {
protected:
    TempDir dir;
    // Declared after dir, so the directory exists before the working directory switches into it.
    WorkingDirectory cwd{dir.path()};
    LogCapture log;
    FrameBufferInterface* picture = nullptr;
    Game* game = nullptr;

    void SetUp() override {
        GlTest::SetUp();
        fs::create_directories("data/screenshots");
        // Left pixel opaque red, right pixel blue at alpha 128.
        picture = new FrameBufferInterface(
            {{FrameBufferChannelType::Texture, GL_RGBA8, GL_COLOR_ATTACHMENT0, GL_UNSIGNED_BYTE, GL_RGBA, 0}}, 2, 1,
            true);
        // Left bound on purpose, so saveScreenshot reads from this picture.
        glBindFramebuffer(GL_FRAMEBUFFER, picture->frameBufferId);
        glEnable(GL_SCISSOR_TEST);
        // The scissor box narrows each clear to one pixel, so two clears give two colours.
        glScissor(0, 0, 1, 1);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(1, 0, 1, 1);
        // An alpha of 128/255 reads back as the byte 128.
        glClearColor(0.0f, 0.0f, 1.0f, 128.0f / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        game = new Game({"first", nullptr}, false);
        game->viewportWidth = 2;
        game->viewportHeight = 1;
    }

    void TearDown() override {
        // Unbound before the picture is deleted, so no deleted framebuffer stays current.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        delete game;
        delete picture;
    }

    static std::vector<std::string> savedFiles() {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator("data/screenshots")) {
            files.push_back("data/screenshots/" + entry.path().filename().string());
        }
        return files;
    }
};

TEST_F(ScreenshotGl, WritesTheBoundPictureAsTgaNamedByDateAndSeconds) {
    const std::time_t before = std::time(nullptr);
    game->saveScreenshot();
    const std::time_t after = std::time(nullptr);

    const std::vector<std::string> files = savedFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string& path = files[0];
    // The clock may tick between before and after, so the path only has to match one of the
    // possible names.
    EXPECT_EQ(namesBetween(before, after).count(path), 1u) << path;
    EXPECT_TRUE(log.has(LogLevel::Info, "Screenshot \"" + path + "\" saved"));
    EXPECT_EQ(log.count(LogLevel::Error), 0);

    const std::string text = readWholeFile(path);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // TGA header: image type 2 is uncompressed true-colour, width 2, height 1, 32 bits per pixel
    // and 8 alpha bits. The pixels follow in blue, green, red, alpha order: red is 0, 0, 255, 255,
    // and half-alpha blue is 255, 0, 0, 128.
    const std::vector<std::uint8_t> expected{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 32, 8,
                                             0, 0, 255, 255, 255, 0, 0, 128};
    ASSERT_EQ(bytes.size(), 26u);
    for (std::size_t i = 0; i < 18; ++i) EXPECT_EQ(bytes[i], expected[i]) << "header byte " << i;
    // Tolerance of 1, because 128/255 may round to 127 or 128 on the way through GL.
    for (std::size_t i = 18; i < 26; ++i) EXPECT_NEAR(bytes[i], expected[i], 1) << "pixel byte " << i;
}

TEST_F(ScreenshotGl, EmptyViewportGivesAFileHoldingOnlyTheHeader) {
    // With a zero viewport there are no pixels, so only the 18-byte header is written.
    game->viewportWidth = 0;
    game->viewportHeight = 0;
    game->saveScreenshot();
    const std::vector<std::string> files = savedFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(fs::file_size(files[0]), 18u);
}

TEST_F(ScreenshotGl, MissingFolderIsNotSaved) {
    // Removes the now-empty folder. The save should then log one error naming the file and no info
    // entry.
    fs::remove("data/screenshots");
    const std::time_t before = std::time(nullptr);
    game->saveScreenshot();
    const std::time_t after = std::time(nullptr);
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(log.count(LogLevel::Info), 0);
    bool named = false;
    for (const std::string& name : namesBetween(before, after)) {
        named = named || log.has(LogLevel::Error, "Screenshot \"" + name + "\" not saved");
    }
    EXPECT_TRUE(named);
}

TEST_F(ScreenshotGl, FileThatCannotBeWrittenCompletelyIsNotSaved) {
    // Every name the next seconds can give leads to a device with no room.
    const std::time_t now = std::time(nullptr);
    // A symlink to /dev/full for each of the next six seconds means whichever name the call picks,
    // the write fails for lack of space.
    for (const std::string& name : namesBetween(now, now + 5)) fs::create_symlink("/dev/full", name);
    game->saveScreenshot();
    EXPECT_EQ(log.count(LogLevel::Info), 0);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}
}  // namespace
