/*
 * Tests OpenAL_SoundSimple against a real device. The fixture writes a 0.2 s 1000 Hz mono WAV and
 * constructs the sound in SetUp; TearDown frees it and closes OpenAL so that each test starts from
 * fresh OpenAL state. Tests drive play, pause, stop and update with real sleeps. They compare the
 * cached source state with what OpenAL reports through openALState.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "audio/OpenAL_SoundSimple.h"
#include "core/Engine.h"
#include "core/Step.h"
#include "core/Transform.h"
#include "support/TempDir.h"

namespace {
void sleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

class SoundSimpleTest : public ::testing::Test {
protected:
    TempDir dir;
    OpenAL_SoundSimple* sound = nullptr;

    // A 0.2 s mono tone.
    void SetUp() override {
        const std::string path = dir.file("tone.wav");
        // 8820 frames last 0.2 s at 44100 Hz; the timing margins in the tests rely on this.
        writeSoundFile(path, sineValues(1000, 8820), 1);
        sound = new OpenAL_SoundSimple(path.c_str());
    }
    void TearDown() override {
        destroySound(sound);
        closeOpenAL();
    }
    // Asks OpenAL directly, unlike source->state, which changes only when the wrapper sets it.
    ALint openALState() const {
        ALint state = 0;
        alGetSourcei(sound->source->sourceId, AL_SOURCE_STATE, &state);
        return state;
    }
};
}  // namespace

TEST_F(SoundSimpleTest, NeverPlayedIsStoppedWithoutAskingOpenAL) {
    EXPECT_EQ(sound->source->buffer->referenceCount, 1);
    EXPECT_EQ(sound->currentSample, 0);
    // Before play, the position reads -1 although the field is 0; the first update sets the field
    // to -1 as well.
    EXPECT_EQ(sound->getCurrentSample(), -1);
    EXPECT_EQ(openALState(), AL_INITIAL);
    sound->update(&frameStep);
    EXPECT_EQ(sound->currentSample, -1);
}

TEST_F(SoundSimpleTest, PlaysOnceThenStops) {
    sound->play(false);
    EXPECT_EQ(sound->source->state, AL_PLAYING);
    EXPECT_FALSE(sound->source->looping);
    sleepSeconds(0.05);
    sound->update(&frameStep);
    EXPECT_EQ(sound->source->state, AL_PLAYING);
    EXPECT_GT(sound->currentSample, 0);
    // After about 0.05 s, roughly 2205 frames have played, well inside the 8820.
    EXPECT_LT(sound->currentSample, 8820);

    // About 0.3 s in total, which is past the 0.2 s length.
    sleepSeconds(0.25);
    sound->update(&frameStep);
    EXPECT_EQ(sound->source->state, AL_STOPPED);
    EXPECT_EQ(sound->currentSample, -1);
    EXPECT_EQ(sound->getCurrentSample(), -1);
}

TEST_F(SoundSimpleTest, LoopingPlayOutlivesTheSound) {
    sound->play(true);
    EXPECT_TRUE(sound->source->looping);
    sleepSeconds(0.35);
    sound->update(&frameStep);
    EXPECT_EQ(sound->source->state, AL_PLAYING);
    EXPECT_GE(sound->getCurrentSample(), 0);
    // At 0.35 s the first pass has ended, so a position within range shows that playback wrapped.
    EXPECT_LT(sound->getCurrentSample(), 8820);
}

TEST_F(SoundSimpleTest, PauseHoldsThePositionAndStopEnds) {
    sound->play(true);
    sleepSeconds(0.05);
    sound->pause();
    EXPECT_EQ(sound->source->state, AL_PAUSED);
    // Pausing a looping sound clears its looping flag.
    EXPECT_FALSE(sound->source->looping);
    const int held = sound->getCurrentSample();
    EXPECT_GT(held, 0);
    sleepSeconds(0.05);
    sound->update(&frameStep);
    EXPECT_EQ(sound->source->state, AL_PAUSED);
    // Updates while paused leave the held position unchanged.
    EXPECT_EQ(sound->currentSample, held);

    sound->stop();
    EXPECT_EQ(sound->source->state, AL_STOPPED);
    EXPECT_EQ(sound->getCurrentSample(), -1);
    EXPECT_EQ(openALState(), AL_STOPPED);
}

TEST_F(SoundSimpleTest, PositionalSourceFollowsItsNode) {
    Transform root;
    root.translate(5, 5, 5, false);
    Transform* holder = root.addChild(sound, true);
    holder->translate(2, 3, 4, false);
    ALfloat position[3] = {-1, -1, -1};

    sound->update(&frameStep);
    alGetSourcefv(sound->source->sourceId, AL_POSITION, position);
    // A non-positional source stays at the origin even though its holder sits at world position
    // (7, 8, 9).
    EXPECT_EQ(std::vector<ALfloat>(position, position + 3), (std::vector<ALfloat>{0, 0, 0}));

    sound->source->positional = true;
    sound->update(&frameStep);
    alGetSourcefv(sound->source->sourceId, AL_POSITION, position);
    // Once positional, the source takes the holder's own translation (2, 3, 4), not the world
    // position that includes the root's (5, 5, 5).
    EXPECT_EQ(std::vector<ALfloat>(position, position + 3), (std::vector<ALfloat>{2, 3, 4}));

    // The sound belongs to the test, not to the tree.
    holder->removeChild(sound);
}

TEST(SoundSimpleEmpty, UnreadableFilePlaysSilence) {
    // A missing file yields zero samples; played, the sound stops by the next update.
    auto* sound = new OpenAL_SoundSimple("no such file.wav");
    EXPECT_EQ(sound->source->buffer->sampleCount, 0);
    sound->play(false);
    sleepSeconds(0.02);
    sound->update(&frameStep);
    EXPECT_EQ(sound->source->state, AL_STOPPED);
    EXPECT_EQ(sound->currentSample, -1);
    destroySound(sound);
    closeOpenAL();
}
