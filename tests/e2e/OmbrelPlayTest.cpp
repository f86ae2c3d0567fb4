#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "support/FocusClicks.h"
#include "support/OmbrelEnvironment.h"
#include "support/TempDir.h"
#include "support/WindowWait.h"
#include "support/XWindows.h"
#include "support/Xvfb.h"

namespace {
namespace fs = std::filesystem;

// The window is 960 x 540 pixels, so the game's UI, a tenth of the window in
// each direction, is 96 x 54 units of ten pixels each.
constexpr int kWidth = 960;
constexpr int kHeight = 540;

// The bar of keys fills the UI less a bottom padding of a tenth of its height
// (5.4 units) and centres its three 16-unit holders: Z from x = 24 units, the
// spacer, X from 56. A key picture is 8 x 8 units (its cell's quarter of the
// sheet's width, scaled by 32) centred on its holder's bottom-left corner, so
// the Z key covers x 200 to 280 and the X key x 520 to 600 pixels, both from
// 446 to 526 pixels below the window's top. A cell is 16 x 16 texels of 5 x 5
// pixels.
struct KeyPlace {
    int left;
    int top;
};
constexpr KeyPlace kZKey{200, 446};
constexpr KeyPlace kXKey{520, 446};
// The face of a key (texel rows 1 to 10 when up, 3 to 12 when down, columns 2
// to 13) shows at texels (3, 7) and (12, 7) in both states, either side of the
// letter (columns 5 to 9).
constexpr int kFaceTexels[][2] = {{3, 7}, {12, 7}};
constexpr Rgb kFaceUp{245, 245, 250};
constexpr Rgb kFaceDown{255, 196, 64};

// The top-left corner shows the clear colour of the game's scene through the
// transparent part of the INTRO picture, and through END's veil, (48, 24, 72)
// at an opacity of 80 / 255, once the run has ended.
constexpr Rgb kSky{238, 252, 255};
constexpr Rgb kVeiledSky{178, 180, 198};

bool near(const std::optional<Rgb>& pixel, const Rgb& expected) {
    constexpr int kTolerance = 6;
    return pixel && std::abs(pixel->red - expected.red) <= kTolerance &&
           std::abs(pixel->green - expected.green) <= kTolerance &&
           std::abs(pixel->blue - expected.blue) <= kTolerance;
}

enum class Key { Up, Down, Unclear };

Key keyFace(const WindowPicture& picture, KeyPlace key) {
    bool up = true;
    bool down = true;
    for (const auto& texel : kFaceTexels) {
        const std::optional<Rgb> pixel = picture.at(key.left + texel[0] * 5 + 2, key.top + texel[1] * 5 + 2);
        up = up && near(pixel, kFaceUp);
        down = down && near(pixel, kFaceDown);
    }
    return up ? Key::Up : down ? Key::Down : Key::Unclear;
}

bool introShows(const WindowPicture& picture) { return near(picture.at(4, 4), kSky); }
bool endShows(const WindowPicture& picture) { return near(picture.at(4, 4), kVeiledSky); }

// Mean x of the dude's shirt, the only strongly blue thing on screen at the
// first levels, below the title.
std::optional<double> shirtX(const WindowPicture& picture) {
    double sum = 0.0;
    int count = 0;
    for (int y = picture.height / 3; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::optional<Rgb> pixel = picture.at(x, y);
            if (pixel && pixel->blue > pixel->red + 80 && pixel->blue > pixel->green + 30) {
                sum += x;
                ++count;
            }
        }
    }
    if (count < 20) return std::nullopt;
    return sum / count;
}

bool runStarts(const WindowPicture& picture) {
    return introShows(picture) && keyFace(picture, kXKey) == Key::Up && keyFace(picture, kZKey) == Key::Up &&
           shirtX(picture).has_value();
}

using Shows = std::function<bool(const WindowPicture&)>;

class OmbrelPlay : public ::testing::Test {
protected:
    XvfbServer server{1280, 720};
    TempDir work;
    std::optional<ChildProcess> game;
    WindowInfo window;
    FocusClicks focus{server, work.file("output.txt")};

    void SetUp() override {
        ASSERT_TRUE(server.running()) << "Xvfb did not start";
        fs::copy(std::string(SOURCE_ROOT) + "/assets", work.path() / "assets", fs::copy_options::recursive);
        fs::create_directory(work.path() / "data");
        writeWholeFile(work.file("data/config.json"), "{\"resolution\": {\"x\": " + std::to_string(kWidth) +
                                                          ", \"y\": " + std::to_string(kHeight) + "}, \"fps\": 60}");
        game.emplace(std::vector<std::string>{OMBREL_EXECUTABLE}, work.path().string(),
                     ombrelEnvironment(server.display()), work.file("output.txt"));
        ASSERT_TRUE(
            waitForWindowAt(*game, server.display(), "Ombrel", {kEngineWindowX, kEngineWindowY, kWidth, kHeight}, window));
        ASSERT_TRUE(waitWhileRunning(*game, kProgramWaitBound, [&] { return focus.update(window); }))
            << whyNotSeen(*game, "report of the window's focus");
    }

    // Reads the window until its picture shows `what`; a failure of the test,
    // saying what the game did not show, when the game ends or the bound
    // passes first.
    std::optional<WindowPicture> waitFor(const std::string& what, const Shows& shows) {
        std::optional<WindowPicture> shown;
        const bool seen = waitWhileRunning(*game, kProgramWaitBound, [&] {
            focus.update(window);
            std::optional<WindowPicture> picture = readWindowPicture(server.display(), window.id);
            if (picture && shows(*picture)) shown = std::move(picture);
            return shown.has_value();
        });
        if (!seen) ADD_FAILURE() << whyNotSeen(*game, what);
        return shown;
    }

    // Z ends the run: the frame that shows the Z key down shows END, and
    // END stays after the key comes up.
    void endRunWithZ() {
        server.keyDown("z");
        const std::optional<WindowPicture> ended = waitFor("the Z key down", [](const WindowPicture& p) {
            return keyFace(p, kZKey) == Key::Down;
        });
        server.keyUp("z");
        ASSERT_TRUE(ended);
        EXPECT_TRUE(endShows(*ended)) << "the END picture does not show";
        ASSERT_TRUE(waitFor("the Z key up over the END picture",
                            [](const WindowPicture& p) { return keyFace(p, kZKey) == Key::Up && endShows(p); }));
    }
};
}  // namespace

TEST_F(OmbrelPlay, HoldingXRunsZEndsXRestartsAndEscapeCloses) {
    const std::optional<WindowPicture> start = waitFor("the INTRO picture, both keys up and the dude", runStarts);
    ASSERT_TRUE(start);
    const double standing = *shirtX(*start);

    // While X is held the dude runs ahead of the camera, which closes only a
    // part of the gap in each frame.
    server.keyDown("x");
    const bool xDown = waitFor("the X key down", [](const WindowPicture& p) { return keyFace(p, kXKey) == Key::Down; })
                           .has_value();
    std::optional<WindowPicture> running;
    if (xDown) {
        running = waitFor("the dude ahead of where it stood", [&](const WindowPicture& p) {
            const std::optional<double> x = shirtX(p);
            return x && *x > standing + 10.0;
        });
    }
    server.keyUp("x");
    ASSERT_TRUE(running);
    EXPECT_EQ(keyFace(*running, kXKey), Key::Down);
    EXPECT_EQ(keyFace(*running, kZKey), Key::Up);
    EXPECT_TRUE(introShows(*running));
    ASSERT_TRUE(waitFor("the X key up", [](const WindowPicture& p) { return keyFace(p, kXKey) == Key::Up; }));

    endRunWithZ();
    if (HasFatalFailure()) return;

    // A new press of X starts a fresh run: the frame that takes the press
    // still draws the ended run, the next ones the new run with the INTRO
    // picture.
    server.keyDown("x");
    const bool restarted = waitFor("the INTRO picture with the X key down", [](const WindowPicture& p) {
                               return introShows(p) && keyFace(p, kXKey) == Key::Down;
                           }).has_value();
    server.keyUp("x");
    ASSERT_TRUE(restarted);
    ASSERT_TRUE(waitFor("the new run with the INTRO picture, both keys up and the dude", runStarts));

    server.keyDown("Escape");
    const std::optional<int> status = game->wait(kProgramWaitBound);
    server.keyUp("Escape");
    EXPECT_EQ(status, std::optional<int>(0));
}

TEST_F(OmbrelPlay, ZAfterTheEndClosesTheWindow) {
    ASSERT_TRUE(waitFor("the INTRO picture, both keys up and the dude", runStarts));

    // The first press ends the run and leaves the game running.
    endRunWithZ();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game->stillRunning());

    // The next one closes the window.
    server.keyDown("z");
    const std::optional<int> status = game->wait(kProgramWaitBound);
    server.keyUp("z");
    EXPECT_EQ(status, std::optional<int>(0));
    EXPECT_FALSE(findWindow(server.display(), "Ombrel").has_value());
}

TEST_F(OmbrelPlay, F12SavesTheWindowsPictureUpright) {
    ASSERT_TRUE(waitFor("the INTRO picture, both keys up and the dude", runStarts));

    // Held until the whole file is there: a 32-bit TGA of the window.
    const std::size_t fileSize = 18u + static_cast<std::size_t>(kWidth) * kHeight * 4u;
    std::optional<fs::path> saved;
    server.keyDown("F12");
    waitWhileRunning(*game, kProgramWaitBound, [&] {
        for (const auto& entry : fs::directory_iterator(work.path() / "data/screenshots")) {
            if (entry.file_size() == fileSize) saved = entry.path();
        }
        return saved.has_value();
    });
    server.keyUp("F12");
    ASSERT_TRUE(saved) << whyNotSeen(*game, "screenshot");

    const std::string tga = readWholeFile(saved->string());
    ASSERT_EQ(tga.size(), fileSize);
    auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(tga[at]); };
    EXPECT_EQ(byte(12) | byte(13) << 8, kWidth);
    EXPECT_EQ(byte(14) | byte(15) << 8, kHeight);
    // Rows from the bottom, pixels blue, green, red, alpha: turned into rows
    // from the top, as the window is read.
    WindowPicture upright;
    upright.width = kWidth;
    upright.height = kHeight;
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t at = 18u + (static_cast<std::size_t>(y) * kWidth + x) * 4u;
            upright.rgb.insert(upright.rgb.end(), {byte(at + 2), byte(at + 1), byte(at)});
        }
    }
    // The parts of the picture that stay as they are while nothing is held:
    // the sky at the top, the faces of both keys at the bottom.
    EXPECT_TRUE(introShows(upright));
    EXPECT_EQ(keyFace(upright, kZKey), Key::Up);
    EXPECT_EQ(keyFace(upright, kXKey), Key::Up);
}
