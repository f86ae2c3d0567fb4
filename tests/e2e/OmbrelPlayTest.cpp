#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "support/OmbrelEnvironment.h"
#include "support/TempDir.h"
#include "support/XWindows.h"
#include "support/Xvfb.h"

namespace {
namespace fs = std::filesystem;

// A screenshot read back: rows bottom first, pixels blue, green, red, alpha.
struct Picture {
    int width = 0;
    int height = 0;
    std::string bytes;

    // x from the left, y from the top.
    int channel(int x, int y, int index) const {
        const std::size_t row = static_cast<std::size_t>(height - 1 - y);
        return static_cast<std::uint8_t>(bytes.at(18 + (row * width + x) * 4 + index));
    }
    int red(int x, int y) const { return channel(x, y, 2); }
    int green(int x, int y) const { return channel(x, y, 1); }
    int blue(int x, int y) const { return channel(x, y, 0); }
};

class OmbrelPlay : public ::testing::Test {
protected:
    XvfbServer server{1280, 720};
    TempDir work;
    std::optional<ChildProcess> game;
    WindowInfo window;
    std::set<fs::path> seen;

    void SetUp() override {
        ASSERT_TRUE(server.running()) << "Xvfb did not start";
        fs::copy(std::string(SOURCE_ROOT) + "/assets", work.path() / "assets", fs::copy_options::recursive);
        game.emplace(std::vector<std::string>{OMBREL_EXECUTABLE}, work.path().string(),
                     ombrelEnvironment(server.display()));
        std::optional<WindowInfo> found;
        ASSERT_TRUE(waitUntil(60, [&] { return (found = findWindow(server.display(), "Ombrel")).has_value(); }))
            << "no window titled Ombrel";
        window = *found;
        // Under Xvfb the first event poll reports the focus lost and then
        // gained, and the keys come back only with a click after that. On a
        // busy machine the first poll may come late, so click and press F12
        // until a screenshot shows that keys reach the game.
        bool keysReachGame = false;
        for (int attempt = 0; attempt < 6 && !keysReachGame; ++attempt) {
            server.run("xdotool mousemove " + std::to_string(window.x + window.width / 2) + " " +
                       std::to_string(window.y + window.height / 2) + " click 1 sleep 0.5");
            server.run("xdotool keydown F12 sleep 0.8 keyup F12");
            keysReachGame = waitUntil(10, [&] { return !screenshots().empty(); });
        }
        ASSERT_TRUE(keysReachGame) << "the game never took a key";
        for (const fs::path& file : screenshots()) seen.insert(file);
    }

    std::set<fs::path> screenshots() const {
        std::set<fs::path> files;
        for (const auto& entry : fs::directory_iterator(work.path() / "data/screenshots")) files.insert(entry.path());
        return files;
    }

    // Keys are held across several frames, as a person's presses are.
    void press(const std::string& key) const { server.run("xdotool keydown " + key + " sleep 0.8 keyup " + key); }

    // Presses F12 (after the commands in `while`, which may hold keys) and
    // waits for the new screenshot. Files are named by the second, so one
    // second passes between two.
    Picture screenshot(const std::string& before = "") {
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        server.run("xdotool " + before + " keydown F12 sleep 0.8 keyup F12");
        std::optional<fs::path> fresh;
        EXPECT_TRUE(waitUntil(30, [&] {
            for (const auto& entry : fs::directory_iterator(work.path() / "data/screenshots")) {
                if (seen.count(entry.path()) == 0 && entry.file_size() > 18) fresh = entry.path();
            }
            return fresh.has_value();
        })) << "no screenshot";
        Picture picture;
        if (!fresh) return picture;
        seen.insert(*fresh);
        // The file may still be being written.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        picture.bytes = readWholeFile(fresh->string());
        picture.width = static_cast<std::uint8_t>(picture.bytes.at(12)) | static_cast<std::uint8_t>(picture.bytes.at(13)) << 8;
        picture.height = static_cast<std::uint8_t>(picture.bytes.at(14)) | static_cast<std::uint8_t>(picture.bytes.at(15)) << 8;
        return picture;
    }
};

// Mean x of the dude's shirt, the only strongly blue thing on screen at the
// first levels, below the title.
std::optional<double> shirtX(const Picture& picture) {
    double sum = 0.0;
    int count = 0;
    for (int y = picture.height / 3; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.blue(x, y) > picture.red(x, y) + 80 && picture.blue(x, y) > picture.green(x, y) + 30) {
                sum += x;
                ++count;
            }
        }
    }
    if (count < 20) return std::nullopt;
    return sum / count;
}

// Pixels of a pressed key's face (amber) in the lower quarter.
int pressedKeyPixels(const Picture& picture) {
    int count = 0;
    for (int y = picture.height * 3 / 4; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.red(x, y) > 230 && picture.green(x, y) > 160 && picture.green(x, y) < 220 &&
                picture.blue(x, y) < 110) {
                ++count;
            }
        }
    }
    return count;
}

// The sky in the top-left corner: clear with "INTRO", veiled with "END".
int cornerRed(const Picture& picture) { return picture.red(4, 4); }
}  // namespace

TEST_F(OmbrelPlay, HoldingXRunsZEndsXRestartsAndEscapeCloses) {
    const Picture start = screenshot();
    ASSERT_GT(start.width, 0);
    const std::optional<double> standing = shirtX(start);
    ASSERT_TRUE(standing.has_value()) << "no dude on screen";
    EXPECT_GT(cornerRed(start), 230);
    EXPECT_EQ(pressedKeyPixels(start), 0);

    // While X is held the dude runs ahead of the camera, which closes only a
    // part of the gap in each frame, and the X key shows pressed.
    const Picture running = screenshot("keydown x sleep 3");
    server.run("xdotool keyup x");
    const std::optional<double> ahead = shirtX(running);
    ASSERT_TRUE(ahead.has_value());
    EXPECT_GT(*ahead, *standing + 10.0);
    EXPECT_GT(pressedKeyPixels(running), 50);

    press("z");
    const Picture ended = screenshot();
    EXPECT_LT(cornerRed(ended), 225) << "the END picture does not show";

    // A new press of X starts a fresh run with the INTRO picture.
    press("x");
    const Picture restarted = screenshot();
    EXPECT_GT(cornerRed(restarted), 230);
    EXPECT_TRUE(shirtX(restarted).has_value());

    press("Escape");
    EXPECT_EQ(game->wait(60), std::optional<int>(0));
}

TEST_F(OmbrelPlay, ZAfterTheEndClosesTheWindow) {
    // The first press ends the run and a later one closes the window; a busy
    // machine can run a frame so slow that a press starts and ends within it,
    // and such a press is not seen, so press again while the game runs.
    std::optional<int> status;
    for (int attempt = 0; attempt < 6 && !status; ++attempt) {
        press("z");
        status = game->wait(3);
    }
    if (!status) status = game->wait(60);
    EXPECT_EQ(status, std::optional<int>(0));
    EXPECT_FALSE(findWindow(server.display(), "Ombrel").has_value());
}
