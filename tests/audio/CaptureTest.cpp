// What OpenAL Soft really mixed, captured by its wave backend in a child
// process and analysed here.

#include <gtest/gtest.h>

#include "Player.h"
#include "SoundFiles.h"
#include "support/TempDir.h"

namespace {
// Frequencies probed beside the expected tone; each must measure under a fiftieth of the wanted
// amplitude. Since 1500 is in the list, it is skipped when it is the tone under test.
constexpr double kOtherFrequencies[] = {250, 500, 750, 1250, 1500, 2000, 3000, 5000};

// A stream file of five full chunks and a short one: 600 Hz, then 1500 Hz.
constexpr int kStreamValues = 4410 * 5 + 1234;
// 4410 * 5 + 1234 = 23284 values, so the 600 Hz half is 11642 frames (about 0.264 s) and ends
// inside the third chunk.
constexpr int kStreamHalf = kStreamValues / 2;

class CaptureTest : public ::testing::Test {
protected:
    TempDir dir;

    // Checks use EXPECT because ASSERT cannot be used in a function that returns a value. The rate
    // and channel checks confirm that the configuration written for the child took effect.
    Capture capture(const char* mode, const std::string& sound, bool loop, double seconds) {
        const std::string wave = dir.file("captured.wav");
        EXPECT_EQ(playCaptured(mode, sound, loop, seconds, dir.file("alsoft.conf"), wave), 0);
        Capture captured = readCapture(wave);
        EXPECT_EQ(captured.rate, kRate);
        EXPECT_EQ(captured.channels, 2);
        return captured;
    }

    std::string writeTone(double hz, int frames) {
        const std::string path = dir.file("tone.wav");
        writeSoundFile(path, sineValues(hz, frames), 1);
        return path;
    }

    // Mono Ogg Vorbis holding kStreamHalf frames at 600 Hz followed by the remaining frames at
    // 1500 Hz, so a lost, repeated or misordered chunk moves the frequency change.
    std::string writeStreamFile() {
        std::vector<std::int16_t> values = sineValues(600, kStreamHalf);
        std::vector<std::int16_t> high = sineValues(1500, kStreamValues - kStreamHalf);
        values.insert(values.end(), high.begin(), high.end());
        const std::string path = dir.file("stream.ogg");
        writeSoundFile(path, values, 1, kRate, kOggVorbis);
        return path;
    }
};

// The tone at hz stands out of [begin, end) against every other frequency.
void expectOnlyTone(const Capture& c, std::size_t begin, std::size_t end, double hz) {
    // ASSERT returns early here, so an empty or out-of-range window is never passed to
    // toneAmplitude.
    ASSERT_LT(begin, end);
    ASSERT_LE(end, c.mono.size());
    const double wanted = toneAmplitude(c.mono, begin, end, hz, c.rate);
    // The source sine is half scale, so even after mixing it should measure well above 0.1.
    EXPECT_GT(wanted, 0.1) << hz << " Hz";
    for (double other : kOtherFrequencies) {
        if (other == hz) continue;
        EXPECT_LT(toneAmplitude(c.mono, begin, end, other, c.rate), wanted / 50) << other << " Hz beside " << hz;
    }
}

// Activity edges are only known to a block, so three blocks (192 frames, about 4.4 ms) of
// tolerance are allowed.
constexpr std::size_t kSlack = 3 * kActivityBlock;
// Truncates the product, e.g. frames(0.25) = 11025.
std::size_t frames(double seconds) { return static_cast<std::size_t>(seconds * kRate); }
}  // namespace

TEST_F(CaptureTest, SimpleSineIsHeardAtItsFrequencyOnly) {
    const Capture c = capture(kPlaySimple, writeTone(1000, frames(0.25)), false, 0.4);
    const Activity heard = findActivity(c.mono);
    ASSERT_TRUE(heard.heard);
    EXPECT_NEAR(double(heard.last - heard.first), double(frames(0.25)), double(kSlack));
    EXPECT_EQ(heard.longestGap, 0u);
    // One block is trimmed at each end so that partly silent onset and tail blocks stay out of the
    // DFT window.
    expectOnlyTone(c, heard.first + kActivityBlock, heard.last - kActivityBlock, 1000);
}

TEST_F(CaptureTest, LoopingSimpleSoundIsHeardAfterItsLength) {
    const Capture c = capture(kPlaySimple, writeTone(1000, frames(0.1)), true, 0.35);
    const Activity heard = findActivity(c.mono);
    ASSERT_TRUE(heard.heard);
    // A 0.1 s loop captured for 0.35 s must sound for at least three passes.
    EXPECT_GE(heard.last - heard.first, frames(0.3));
    EXPECT_EQ(heard.longestGap, 0u);
    // Well into the third pass.
    expectOnlyTone(c, heard.first + frames(0.22), heard.first + frames(0.28), 1000);
}

TEST_F(CaptureTest, StreamPlaysWholeAndStops) {
    const Capture c = capture(kPlayStream, writeStreamFile(), false, 0.8);
    const Activity heard = findActivity(c.mono);
    ASSERT_TRUE(heard.heard);
    EXPECT_NEAR(double(heard.last - heard.first), double(kStreamValues), double(kSlack));
    EXPECT_EQ(heard.longestGap, 0u);
    // The capture offset of the file's first frame is heard.first, so the frequency change falls
    // kStreamHalf frames after it.
    expectOnlyTone(c, heard.first + kActivityBlock, heard.first + kStreamHalf - kActivityBlock, 600);
    expectOnlyTone(c, heard.first + kStreamHalf + kActivityBlock, heard.last - kActivityBlock, 1500);
}

TEST_F(CaptureTest, LoopingStreamStartsOverWithoutAGap) {
    const Capture c = capture(kPlayStream, writeStreamFile(), true, 1.25);
    const Activity heard = findActivity(c.mono);
    ASSERT_TRUE(heard.heard);
    // Two passes take 2 * 23284 = 46568 frames, about 1.056 s, which fits in the 1.25 s captured.
    EXPECT_GE(heard.last - heard.first, std::size_t(2 * kStreamValues));
    EXPECT_EQ(heard.longestGap, 0u);
    // The second pass begins with the low half again.
    const std::size_t second = heard.first + kStreamValues;
    // A block of margin on each side keeps the loop seam and the frequency change out of both
    // windows.
    expectOnlyTone(c, second + kActivityBlock, second + kStreamHalf - kActivityBlock, 600);
    expectOnlyTone(c, second + kStreamHalf + kActivityBlock, second + kStreamValues - kActivityBlock, 1500);
}

TEST_F(CaptureTest, StreamUpdatedWhilePausedLosesNoChunk) {
    const Capture c = capture(kPlayStreamPaused, writeStreamFile(), false, 0.7);
    const Activity heard = findActivity(c.mono);
    ASSERT_TRUE(heard.heard);
    // The pause is a gap of about 0.1 s; every chunk is still heard once.
    EXPECT_GE(heard.longestGap, frames(0.08));
    // loudFrames counts only loud blocks, so the pause is left out. A total near one full pass
    // means no chunk was dropped or played twice.
    EXPECT_NEAR(double(heard.loudFrames), double(kStreamValues), double(kSlack));
}

// An exit status of 0 means every check in the child passed and OpenAL closed cleanly.
TEST_F(CaptureTest, NoDeviceLeavesEveryOutputDefined) {
    const std::string path = writeTone(1000, frames(0.1));
    EXPECT_EQ(playWithoutDevice(path), 0);
}
