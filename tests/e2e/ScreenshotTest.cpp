/*
 * Runs the picture program in a 320 by 240 window under Xvfb, gives that window its keys with
 * clicks, and checks what holding F12 saves. The fixture writes the configuration before each
 * start, and its helpers read back the screenshot folder and the program's log. savedEntries
 * counts the save lines, and framesRanAfterScreenshot looks for a frame report after the nth save.
 * Each press is held until a save line and then a later frame report have both appeared, so a
 * single held press spans several frames. The test then expects one file per press: a local-date
 * and epoch-seconds name, a matching log line, and an uncompressed 32-bit TGA with its rows from
 * the bottom.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/FocusClicks.h"
#include "support/TempDir.h"
#include "support/WindowWait.h"
#include "support/XWindows.h"
#include "support/Xvfb.h"

namespace {
// A full screenshot at this size is 18 + 320 * 240 * 4 = 307218 bytes.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

class PictureRun : public ::testing::Test {
protected:
    XvfbServer server{1280, 720};
    TempDir work;

    // Runs before the program starts, so the program finds the configuration on its first read.
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "Xvfb did not start";
        std::filesystem::copy(std::string(SOURCE_ROOT) + "/assets", work.path() / "assets",
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directory(work.path() / "data");
        writeWholeFile(work.file("data/config.json"),
                       "{\"resolution\": {\"x\": " + std::to_string(kWidth) + ", \"y\": " + std::to_string(kHeight) +
                           "}, \"fps\": 60}");
    }

    // std::filesystem::directory_iterator throws when the folder does not exist, so the program
    // must have made data/screenshots before the first call.
    std::vector<std::filesystem::path> screenshots() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(work.path() / "data/screenshots")) {
            files.push_back(entry.path());
        }
        return files;
    }

    // Reads log.txt afresh on every call, so each count reflects the log as it stands at that
    // moment.
    std::vector<std::string> logLines() const {
        std::istringstream log(readWholeFile(work.file("log.txt")));
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);) lines.push_back(line);
        return lines;
    }

    // rfind with a start position of 0 can only match at the start, so this is a prefix test on
    // each line.
    int savedEntries() const {
        int count = 0;
        for (const std::string& line : logLines()) count += line.rfind("Screenshot \"", 0) == 0 ? 1 : 0;
        return count;
    }

    // The frame counter reports in a frame after the one that saved the
    // `count`th screenshot: a later frame has run.
    bool framesRanAfterScreenshot(int count) const {
        // Only report lines that come after the count-th save line can make this true, e.g. the
        // lines "Screenshot ...", "60 FPS" give true for a count of 1.
        int saved = 0;
        for (const std::string& line : logLines()) {
            if (line.rfind("Screenshot \"", 0) == 0) ++saved;
            if (saved >= count && line.size() > 3 && line.compare(line.size() - 3, 3, "FPS") == 0) return true;
        }
        return false;
    }
};

// Little-endian: the bytes 0x40 and 0x01 give 0x0140, which is 320.
std::uint16_t le16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

// Blue, green, red, alpha of the pixel x, y (y counted from the bottom row).
std::vector<int> pixelAt(const std::string& tga, int x, int y) {
    // The 18-byte header is followed by 4 bytes per pixel, so (40, 200) starts at 18 + (200 * 320
    // + 40) * 4 = 256178.
    const std::size_t at = 18 + (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
    std::vector<int> bgra;
    for (std::size_t i = 0; i < 4; ++i) bgra.push_back(static_cast<std::uint8_t>(tga.at(at + i)));
    return bgra;
}
}  // namespace

TEST_F(PictureRun, EachF12PressSavesExactlyOneUprightScreenshot) {
    // The only environment entry the program gets is DISPLAY.
    ChildProcess program({PICTURE_PROGRAM}, work.path().string(), {"DISPLAY=" + server.display()},
                         work.file("output.txt"));
    // The clicks that give the window its keys aim at where it stands.
    WindowInfo window;
    // Waits until the window appears at the engine's position with the configured size, and fills
    // in window.
    ASSERT_TRUE(
        waitForWindowAt(program, server.display(), "Picture", {kEngineWindowX, kEngineWindowY, kWidth, kHeight}, window));
    FocusClicks focus(server, work.file("output.txt"));
    // Clicks repeatedly until focus.update reports that the window has its focus, or the program
    // ends or the bound passes.
    ASSERT_TRUE(waitWhileRunning(program, kProgramWaitBound, [&] { return focus.update(window); }))
        << whyNotSeen(program, "report of the window's focus");
    // Also proves that the folder exists, because screenshots() would throw otherwise.
    EXPECT_TRUE(screenshots().empty());

    // F12 is held until the program has saved and a later frame has run, so
    // the press spans several frames as a person's does.
    const std::time_t before = std::time(nullptr);
    server.keyDown("F12");
    // Focus is kept up to date while waiting, because a click may be needed again while the key is
    // held.
    const bool saved = waitWhileRunning(program, kProgramWaitBound, [&] {
        focus.update(window);
        return savedEntries() > 0;
    });
    const std::time_t after = std::time(nullptr);
    // Waits for a later frame only after a save, so a missing save is reported as a missing
    // screenshot rather than as a missing frame.
    const bool laterFrame =
        saved && waitWhileRunning(program, kProgramWaitBound, [&] { return framesRanAfterScreenshot(1); });
    server.keyUp("F12");
    ASSERT_TRUE(saved) << whyNotSeen(program, "screenshot");
    ASSERT_TRUE(laterFrame) << whyNotSeen(program, "frame after the screenshot");
    // Still exactly one save line after frames that ran with the key down, so a held key saves
    // only once.
    EXPECT_EQ(savedEntries(), 1);
    std::vector<std::filesystem::path> files = screenshots();
    ASSERT_EQ(files.size(), 1u);

    const std::string name = files[0].filename().string();
    // The name is <year>-<month>-<day>_<seconds>.tga, and the date part contains no underscore, so
    // the first one marks where the seconds begin.
    const std::size_t underscore = name.find('_');
    ASSERT_NE(underscore, std::string::npos) << name;
    // Takes the text between the underscore and the four characters of ".tga".
    const std::string secondsText = name.substr(underscore + 1, name.size() - underscore - 1 - 4);
    ASSERT_FALSE(secondsText.empty()) << name;
    ASSERT_EQ(secondsText.find_first_not_of("0123456789"), std::string::npos) << name;
    const std::time_t seconds = static_cast<std::time_t>(std::stoll(secondsText));
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
    std::tm local{};
    // The date in the name must be the local calendar date of those seconds, with the month and
    // day written without padding, as std::to_string writes them.
    localtime_r(&seconds, &local);
    EXPECT_EQ(name, std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
                        std::to_string(local.tm_mday) + "_" + secondsText + ".tga");
    EXPECT_NE(readWholeFile(work.file("log.txt")).find("Screenshot \"data/screenshots/" + name + "\" saved\n"),
              std::string::npos);

    const std::string tga = readWholeFile(files[0].string());
    ASSERT_EQ(tga.size(), 18u + kWidth * kHeight * 4u);
    // Bytes 0 to 11 of a TGA header: no ID field, no colour map, image type 2 (uncompressed true
    // colour), and origin 0, 0.
    const std::vector<int> header = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < header.size(); ++i) EXPECT_EQ(static_cast<std::uint8_t>(tga[i]), header[i]) << i;
    EXPECT_EQ(le16(tga, 12), kWidth);
    EXPECT_EQ(le16(tga, 14), kHeight);
    // 32 bits per pixel; the descriptor of 8 gives eight alpha bits and leaves the top-down bit
    // clear, so rows run from the bottom.
    EXPECT_EQ(static_cast<std::uint8_t>(tga[16]), 32);
    EXPECT_EQ(static_cast<std::uint8_t>(tga[17]), 8);
    // Rows from the bottom: red on the left, green top-right, blue bottom-right.
    EXPECT_EQ(pixelAt(tga, 40, 200), (std::vector<int>{0, 0, 255, 255}));
    // The pixels at x = 40 are red both near the top and near the bottom, so the whole left side
    // is red.
    EXPECT_EQ(pixelAt(tga, 40, 20), (std::vector<int>{0, 0, 255, 255}));
    // Row 200 counted from the bottom lies near the top of the window, and BGRA {0, 255, 0, 255}
    // is green.
    EXPECT_EQ(pixelAt(tga, 280, 200), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(tga, 280, 20), (std::vector<int>{255, 0, 0, 255}));

    // A second press (in a later second, so it gets a name of its own) saves
    // one more.
    while (std::time(nullptr) == seconds) server.run("sleep 0.1");
    // The second press runs the same save and later-frame waits, checking counts of 2.
    server.keyDown("F12");
    const bool savedAgain = waitWhileRunning(program, kProgramWaitBound, [&] { return savedEntries() > 1; });
    const bool laterFrameAgain = savedAgain && waitWhileRunning(program, kProgramWaitBound,
                                                                [&] { return framesRanAfterScreenshot(2); });
    server.keyUp("F12");
    ASSERT_TRUE(savedAgain) << whyNotSeen(program, "second screenshot");
    ASSERT_TRUE(laterFrameAgain) << whyNotSeen(program, "frame after the second screenshot");
    EXPECT_EQ(savedEntries(), 2);
    // Two distinct files, so the second name really is different from the first.
    EXPECT_EQ(screenshots().size(), 2u);

    // A close request through the window system must end the program with status 0.
    ASSERT_TRUE(requestClose(server.display(), window.id));
    EXPECT_EQ(program.wait(kProgramWaitBound), std::optional<int>(0));
}
