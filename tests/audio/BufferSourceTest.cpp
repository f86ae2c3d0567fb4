/*
 * Checks the OpenAL wrappers. OpenAL_Buffer is tested on decoding generated WAV and Ogg Vorbis
 * files into 16-bit samples and one AL buffer, on unreadable paths, and on sizes too large for one
 * upload. Other tests cover the one-time opening and closing of the shared device and context, and
 * OpenAL_Source's defaults and its hold on a buffer. Each fixture test gets its own temporary
 * directory and closes OpenAL when it ends, so the next test opens it afresh.
 */
#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "audio/OpenAL_Buffer.h"
#include "audio/OpenAL_SoundSimple.h"
#include "audio/OpenAL_Source.h"
#include "core/Engine.h"
#include "support/TempDir.h"

namespace {
class OpenALTest : public ::testing::Test {
protected:
    TempDir dir;
    void TearDown() override { closeOpenAL(); }
};

ALint bufferInt(ALuint buffer, ALenum parameter) {
    // Starts at -1, so a query that writes nothing can be told apart from a real 0.
    ALint value = -1;
    alGetBufferi(buffer, parameter, &value);
    return value;
}

ALint sourceInt(ALuint source, ALenum parameter) {
    ALint value = -1;
    alGetSourcei(source, parameter, &value);
    return value;
}

// One generated file and what decoding it should give: sampleCount is channels × frames, bytes is
// two per sample, and format and alChannels are what OpenAL should report.
struct DecodeCase {
    const char* name;
    int channels;
    int frames;
    int rate;
    int fileFormat;
    int sampleCount;
    ALenum format;
    int bytes;
    int alChannels;
};

// Lets GoogleTest print a case by its name instead of its raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class BufferDecoding : public OpenALTest, public ::testing::WithParamInterface<DecodeCase> {};
}  // namespace

TEST_P(BufferDecoding, GivesCountFormatAndUploadSize) {
    const DecodeCase& c = GetParam();
    const std::string path = dir.file(std::string(c.name) + (c.fileFormat == kWav16 ? ".wav" : ".ogg"));
    const std::vector<std::int16_t> values = rampValues(c.channels * c.frames);
    writeSoundFile(path, values, c.channels, c.rate, c.fileFormat);

    OpenAL_Buffer buffer(path.c_str());
    EXPECT_EQ(buffer.sampleCount, c.sampleCount);
    EXPECT_EQ(buffer.sampleRate, c.rate);
    EXPECT_EQ(buffer.format, c.format);
    ASSERT_EQ(buffer.samples.size(), static_cast<std::size_t>(c.sampleCount));
    // Only WAV samples are compared value for value, since Vorbis is lossy.
    if (c.fileFormat == kWav16) {
        EXPECT_EQ(buffer.samples, values);
    }
    // Two bytes per sample: the stereo case's 2000 values give 4000.
    EXPECT_EQ(bufferInt(buffer.bufferId, AL_SIZE), c.bytes);
    EXPECT_EQ(bufferInt(buffer.bufferId, AL_FREQUENCY), c.rate);
    EXPECT_EQ(bufferInt(buffer.bufferId, AL_CHANNELS), c.alChannels);
    EXPECT_EQ(bufferInt(buffer.bufferId, AL_BITS), 16);
    EXPECT_EQ(buffer.referenceCount, 0);
    EXPECT_FALSE(buffer.autoRelease);
}

// The three-channel case expects a mono buffer holding all 3000 values in 6000 bytes. The silent
// case, with zero frames, expects zero for every count and size.
INSTANTIATE_TEST_SUITE_P(
    Files, BufferDecoding,
    ::testing::Values(DecodeCase{"mono", 1, 1000, 44100, kWav16, 1000, AL_FORMAT_MONO16, 2000, 1},
                      DecodeCase{"stereo", 2, 1000, 44100, kWav16, 2000, AL_FORMAT_STEREO16, 4000, 2},
                      DecodeCase{"three", 3, 1000, 22050, kWav16, 3000, AL_FORMAT_MONO16, 6000, 1},
                      DecodeCase{"vorbis", 2, 1000, 44100, kOggVorbis, 2000, AL_FORMAT_STEREO16, 4000, 2},
                      DecodeCase{"silent", 1, 0, 44100, kWav16, 0, AL_FORMAT_MONO16, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenALTest, UnreadableFileGivesEmptyBuffer) {
    writeWholeFile(dir.file("text.wav"), "not a sound file at all, just some words");
    const std::string missing = dir.file("missing.wav");
    const std::string text = dir.file("text.wav");
    // A null path, a missing file and a text file each still get an AL buffer id, just an empty
    // one.
    for (const char* path : {static_cast<const char*>(nullptr), missing.c_str(), text.c_str()}) {
        SCOPED_TRACE(path == nullptr ? "null path" : path);
        OpenAL_Buffer buffer(path);
        EXPECT_NE(buffer.bufferId, 0u);
        EXPECT_EQ(buffer.sampleCount, 0);
        EXPECT_EQ(buffer.sampleRate, 0);
        EXPECT_TRUE(buffer.samples.empty());
        EXPECT_EQ(bufferInt(buffer.bufferId, AL_SIZE), 0);
    }
}

TEST(OpenALBufferSize, RefusesFilesTooLargeForOneUpload) {
    // At most 2^31 - 1 bytes: 1073741823 values of two bytes.
    struct Case {
        std::int64_t frames;
        int channels;
        bool fits;
    };
    // Each pair of cases straddles the limit: 2 × 536870911 = 1073741822 fits and 2 × 536870912 =
    // 1073741824 does not, while 3 × 357913941 = 1073741823 fits exactly. INT64_MAX frames,
    // negative frames and zero channels are all refused.
    const Case cases[] = {{0, 1, true},
                          {1073741823, 1, true},
                          {1073741824, 1, false},
                          {536870911, 2, true},
                          {536870912, 2, false},
                          {357913941, 3, true},
                          {357913942, 3, false},
                          {INT64_MAX, 3, false},
                          {-1, 1, false},
                          {1000, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(OpenAL_Buffer::fitsInOneUpload(c.frames, c.channels), c.fits) << c.frames << " x " << c.channels;
    }
}

TEST_F(OpenALTest, SetUpRunsOnceAndShutDownClosesIt) {
    closeOpenAL();
    ASSERT_FALSE(NodeOpenAL::initialised);
    // Closing what was never opened leaves everything as it is.
    closeOpenAL();
    EXPECT_FALSE(NodeOpenAL::initialised);
    EXPECT_EQ(NodeOpenAL::device, nullptr);

    // The first sound opens the device and makes its context current; the second reuses both.
    auto* first = new OpenAL_SoundSimple(nullptr);
    ASSERT_TRUE(NodeOpenAL::initialised);
    ALCdevice* device = NodeOpenAL::device;
    ALCcontext* context = NodeOpenAL::context;
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(alcGetCurrentContext(), context);
    auto* second = new OpenAL_SoundSimple(nullptr);
    EXPECT_EQ(NodeOpenAL::device, device);
    EXPECT_EQ(NodeOpenAL::context, context);

    ALfloat at[6] = {};
    alGetListenerfv(AL_ORIENTATION, at);
    // The listener faces -z with +y up.
    EXPECT_EQ(std::vector<ALfloat>(at, at + 6), (std::vector<ALfloat>{0, 0, -1, 0, 1, 0}));
    destroySound(first);
    destroySound(second);

    // Shutting the engine down closes OpenAL as well.
    engineShutDown();
    EXPECT_FALSE(NodeOpenAL::initialised);
    EXPECT_EQ(NodeOpenAL::device, nullptr);
    EXPECT_EQ(NodeOpenAL::context, nullptr);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);

    // The next OpenAL object opens the device again.
    OpenAL_Buffer buffer(nullptr);
    EXPECT_TRUE(NodeOpenAL::initialised);
    EXPECT_NE(NodeOpenAL::device, nullptr);
}

TEST_F(OpenALTest, SourceIsConfiguredAndHoldsItsBuffer) {
    const std::string path = dir.file("tone.wav");
    writeSoundFile(path, sineValues(440, 441), 1);
    auto* buffer = new OpenAL_Buffer(path.c_str());
    auto* source = new OpenAL_Source(buffer);

    // Being held by the source raises the buffer's count from 0 to 1.
    EXPECT_EQ(buffer->referenceCount, 1);
    EXPECT_EQ(source->buffer, buffer);
    EXPECT_FALSE(source->positional);
    EXPECT_FALSE(source->looping);
    // The cached state says stopped without asking OpenAL, which says initial.
    EXPECT_EQ(source->state, AL_STOPPED);
    EXPECT_EQ(sourceInt(source->sourceId, AL_SOURCE_STATE), AL_INITIAL);
    EXPECT_EQ(sourceInt(source->sourceId, AL_BUFFER), static_cast<ALint>(buffer->bufferId));
    EXPECT_EQ(sourceInt(source->sourceId, AL_SOURCE_RELATIVE), 1);
    EXPECT_EQ(sourceInt(source->sourceId, AL_LOOPING), 0);
    ALfloat direction[3] = {};
    alGetSourcefv(source->sourceId, AL_DIRECTION, direction);
    EXPECT_EQ(std::vector<ALfloat>(direction, direction + 3), (std::vector<ALfloat>{1, 0, 0}));
    ALfloat gain = 0, pitch = 0, rolloff = 0;
    alGetSourcef(source->sourceId, AL_GAIN, &gain);
    alGetSourcef(source->sourceId, AL_PITCH, &pitch);
    alGetSourcef(source->sourceId, AL_ROLLOFF_FACTOR, &rolloff);
    EXPECT_EQ(gain, 1.0f);
    EXPECT_EQ(pitch, 1.0f);
    EXPECT_EQ(rolloff, 1.0f);

    // update reads the real state back from OpenAL.
    source->update(nullptr);
    EXPECT_EQ(source->state, AL_INITIAL);

    // Releasing never deletes: the buffer outlives its source.
    delete source;
    EXPECT_EQ(buffer->referenceCount, 0);
    // 441 mono samples at two bytes each; the data stays in the buffer after its source is gone.
    EXPECT_EQ(bufferInt(buffer->bufferId, AL_SIZE), 882);
    delete buffer;
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OpenALTest, SourceWithoutBufferAttachesNothing) {
    auto* source = new OpenAL_Source(nullptr);
    EXPECT_EQ(source->buffer, nullptr);
    // With no buffer given, the source's AL_BUFFER reads back as 0.
    EXPECT_EQ(sourceInt(source->sourceId, AL_BUFFER), 0);
    delete source;
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}
