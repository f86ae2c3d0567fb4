/*
 * Tests OpenAL_SoundStream against a real device. The stream decodes its whole file into a buffer
 * but feeds the source by queuing 4410-value chunks through four stream buffers. open writes a
 * ramp WAV of the given number of interleaved values, and TearDown frees the stream if one was
 * opened and closes OpenAL. The parameterised cases check chunk counts and the sizes first queued.
 * The other tests drive play, pause, stop, looping and restart with real sleeps, relying on a mono
 * chunk lasting 0.1 s.
 */
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "audio/OpenAL_SoundStream.h"
#include "core/Engine.h"
#include "core/Step.h"
#include "support/TempDir.h"

namespace {
void sleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

class SoundStreamTest : public ::testing::Test {
protected:
    TempDir dir;
    OpenAL_SoundStream* stream = nullptr;

    void TearDown() override {
        if (stream != nullptr) destroySound(stream);
        closeOpenAL();
    }
    // values counts interleaved samples, so a stereo file of 10000 values holds 5000 frames.
    void open(int values, int channels = 1) {
        const std::string path = dir.file("stream.wav");
        writeSoundFile(path, rampValues(values), channels);
        stream = new OpenAL_SoundStream(path.c_str());
    }
    ALint sourceInt(ALenum parameter) const {
        ALint value = -1;
        alGetSourcei(stream->source->sourceId, parameter, &value);
        return value;
    }
    // Updates every 10 ms for the given time; returns the largest position seen.
    int updateFor(double seconds) {
        int largest = -1;
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            stream->update(&frameStep);
            // Keeps the largest position seen, or -1 if the stream never reported one.
            largest = std::max(largest, stream->getCurrentSample());
            sleepSeconds(0.01);
        }
        return largest;
    }
};

struct ChunkCase {
    const char* name;
    int values;
    int channels;
    unsigned chunkCount;
    // Sizes in bytes, two per value; a chunk holds 4410 values whatever the channel count.
    std::vector<int> queuedBytes;  // the queue after play, in order
};

void PrintTo(const ChunkCase& c, std::ostream* os) { *os << c.name; }

class StreamChunks : public SoundStreamTest, public ::testing::WithParamInterface<ChunkCase> {};
}  // namespace

TEST_P(StreamChunks, PlayQueuesTheFirstChunks) {
    const ChunkCase& c = GetParam();
    open(c.values, c.channels);
    EXPECT_EQ(stream->chunkCount, c.chunkCount);
    EXPECT_EQ(stream->nextChunk, 0u);
    EXPECT_EQ(stream->source->buffer->referenceCount, 1);
    // The decoded data is kept, not attached.
    EXPECT_EQ(sourceInt(AL_BUFFER), 0);

    stream->play(false);
    const ALint queued = sourceInt(AL_BUFFERS_QUEUED);
    ASSERT_EQ(queued, static_cast<ALint>(c.queuedBytes.size()));
    EXPECT_EQ(stream->nextChunk, c.queuedBytes.size());
    // All four stream buffers are checked, and any not queued must have size 0.
    for (int i = 0; i < 4; ++i) {
        ALint size = -1;
        alGetBufferi(stream->streamBuffers[i], AL_SIZE, &size);
        EXPECT_EQ(size, i < queued ? c.queuedBytes[i] : 0) << "buffer " << i;
    }
    EXPECT_EQ(sourceInt(AL_LOOPING), 0);
    EXPECT_EQ(stream->source->state, AL_PLAYING);
    EXPECT_TRUE(stream->streaming);
}

// Each file gives values / 4410 full chunks plus one remainder chunk that may be empty, and at
// most four are queued. For example, 10000 values give 8820, 8820 and (10000 - 8820) * 2 = 2360
// bytes, while 22050 values give five full chunks and an empty one, of which only four fit.
INSTANTIATE_TEST_SUITE_P(
    Lengths, StreamChunks,
    ::testing::Values(ChunkCase{"empty", 0, 1, 0, {0}},
                      ChunkCase{"justUnderOneChunk", 4409, 1, 0, {8818}},
                      ChunkCase{"oneChunk", 4410, 1, 1, {8820, 0}},
                      ChunkCase{"justOverOneChunk", 4411, 1, 1, {8820, 2}},
                      ChunkCase{"twoChunks", 8820, 1, 2, {8820, 8820, 0}},
                      ChunkCase{"tenThousand", 10000, 1, 2, {8820, 8820, 2360}},
                      ChunkCase{"fiveChunks", 22050, 1, 5, {8820, 8820, 8820, 8820}},
                      ChunkCase{"stereo", 10000, 2, 2, {8820, 8820, 2360}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundStreamTest, PositionBeforePlayAndPauseWhenNotPlaying) {
    open(10000);
    EXPECT_EQ(stream->getCurrentSample(), -1);
    stream->pause();
    // Pausing before play leaves the wrapper stopped and OpenAL still reporting AL_INITIAL.
    EXPECT_EQ(stream->source->state, AL_STOPPED);
    EXPECT_FALSE(stream->streaming);
    EXPECT_EQ(sourceInt(AL_SOURCE_STATE), AL_INITIAL);
}

TEST_F(SoundStreamTest, PlaysOutAndStopsWhenNotLooping) {
    open(10000);  // 0.23 s
    stream->play(false);
    // 10000 values last about 0.227 s, so 0.4 s is enough to play out; the position must never
    // pass the last index, 9999.
    EXPECT_LE(updateFor(0.4), 9999);
    EXPECT_FALSE(stream->streaming);
    EXPECT_EQ(stream->source->state, AL_STOPPED);
    EXPECT_EQ(sourceInt(AL_BUFFERS_QUEUED), 0);
}

TEST_F(SoundStreamTest, LoopingWrapsToTheStart) {
    open(10000);
    stream->play(true);
    int largest = -1;
    bool wrapped = false;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(0.55);
    while (std::chrono::steady_clock::now() < end) {
        stream->update(&frameStep);
        const int position = stream->getCurrentSample();
        // A wrap shows as a position lower than the largest seen so far.
        wrapped = wrapped || position < largest;
        largest = std::max(largest, position);
        sleepSeconds(0.01);
    }
    EXPECT_TRUE(wrapped);
    EXPECT_LE(largest, 9999);
    EXPECT_TRUE(stream->streaming);
    EXPECT_EQ(stream->source->state, AL_PLAYING);
    // While looping, the queue keeps being refilled.
    EXPECT_GE(sourceInt(AL_BUFFERS_QUEUED), 3);
}

TEST_F(SoundStreamTest, PlayWhilePlayingRestarts) {
    // 44100 / 4410 = 10 full chunks, plus an empty remainder.
    open(44100);  // ten chunks and an empty one
    stream->play(false);
    sleepSeconds(0.15);
    stream->update(&frameStep);
    // One chunk has finished (two on a slow machine), and was refilled.
    EXPECT_GE(stream->nextChunk, 5u);
    // Each unqueued chunk adds 4410 to the position, e.g. nextChunk 5 gives 4410.
    EXPECT_EQ(stream->currentSample, static_cast<int>(stream->nextChunk - 4) * 4410);
    stream->play(false);
    // Playing again rewinds the stream: the first four chunks are queued anew.
    EXPECT_EQ(stream->nextChunk, 4u);
    EXPECT_EQ(stream->currentSample, 0);
    EXPECT_EQ(sourceInt(AL_BUFFERS_QUEUED), 4);
    EXPECT_LT(stream->getCurrentSample(), 4410);
}

TEST_F(SoundStreamTest, UpdateWhilePausedKeepsEveryChunk) {
    open(44100);
    stream->play(false);
    sleepSeconds(0.15);  // the first chunk finishes
    stream->pause();
    EXPECT_FALSE(stream->streaming);
    const int held = stream->getCurrentSample();
    // After 0.15 s the first 0.1 s chunk has finished, so the position is at least 4410.
    EXPECT_GE(held, 4410);
    for (int i = 0; i < 3; ++i) stream->update(&frameStep);
    EXPECT_EQ(stream->source->state, AL_PAUSED);
    EXPECT_EQ(sourceInt(AL_BUFFERS_QUEUED), 4);
    // Updates while paused unqueue nothing, so no chunk is skipped.
    EXPECT_EQ(stream->nextChunk, 4u);
    EXPECT_EQ(stream->getCurrentSample(), held);

    // Resuming refills nothing while buffers are queued; the next update does.
    stream->play(false);
    EXPECT_EQ(stream->nextChunk, 4u);
    EXPECT_EQ(stream->source->state, AL_PLAYING);
    stream->update(&frameStep);
    // The first update after resuming unqueues the finished chunk and queues the next one.
    EXPECT_GE(stream->nextChunk, 5u);
    EXPECT_EQ(sourceInt(AL_BUFFERS_QUEUED), 4);
    EXPECT_EQ(stream->currentSample, static_cast<int>(stream->nextChunk - 4) * 4410);
}

TEST_F(SoundStreamTest, StopRewindsAndEmptiesTheQueue) {
    open(44100);
    stream->play(true);
    sleepSeconds(0.12);
    stream->update(&frameStep);
    stream->stop();
    EXPECT_EQ(stream->source->state, AL_STOPPED);
    EXPECT_FALSE(stream->source->looping);
    EXPECT_FALSE(stream->streaming);
    // Stop rewinds both counters to 0, while the reported position is -1 because the stream is
    // stopped.
    EXPECT_EQ(stream->nextChunk, 0u);
    EXPECT_EQ(stream->currentSample, 0);
    EXPECT_EQ(stream->getCurrentSample(), -1);
    EXPECT_EQ(sourceInt(AL_BUFFERS_QUEUED), 0);
}

TEST_F(SoundStreamTest, UnreadableFileQueuesOneEmptyChunk) {
    // A missing file acts like an empty one: a single zero-length chunk is queued and the stream
    // stops by itself.
    stream = new OpenAL_SoundStream(dir.file("missing.ogg").c_str());
    EXPECT_EQ(stream->chunkCount, 0u);
    stream->play(false);
    EXPECT_EQ(sourceInt(AL_BUFFERS_QUEUED), 1);
    updateFor(0.05);
    EXPECT_FALSE(stream->streaming);
    EXPECT_EQ(stream->source->state, AL_STOPPED);
    EXPECT_EQ(stream->getCurrentSample(), -1);
}
