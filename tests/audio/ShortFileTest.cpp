// Files whose header claims more sound than they hold: a FLAC file whose
// stream information claims a billion frames, and WAV files cut short. Buffers
// and streams must hold, and play, only what really decodes.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "audio/OpenAL_Buffer.h"
#include "audio/OpenAL_SoundStream.h"
#include "core/Engine.h"
#include "core/Step.h"
#include "support/TempDir.h"

namespace {
constexpr int kFlac16 = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;

// Rewrites the 36-bit total-sample count of a FLAC file's stream information:
// after "fLaC" and the 4-byte block header come 2 + 2 + 3 + 3 bytes of block
// and frame sizes, then 20 bits of rate, 3 of channels and 5 of sample size,
// so the count takes the low half of byte 21 and bytes 22 to 25.
void claimFlacFrames(const std::string& path, std::uint64_t frames) {
    std::string bytes = readWholeFile(path);
    ASSERT_GE(bytes.size(), 42u);
    ASSERT_EQ(bytes.substr(0, 4), "fLaC");
    ASSERT_EQ(bytes[4] & 0x7f, 0) << "the first block is not the stream information";
    bytes[21] = static_cast<char>((bytes[21] & 0xf0) | ((frames >> 32) & 0x0f));
    for (int i = 0; i < 4; ++i) bytes[22 + i] = static_cast<char>((frames >> (24 - 8 * i)) & 0xff);
    writeWholeFile(path, bytes);
}

struct ShortCase {
    const char* name;
    int channels;
    int framesWritten;
    int format;
    std::uint64_t flacClaim;  // FLAC: frames the header is made to claim
    int bytesCut;             // WAV: bytes cut off the end of the data
    int values;               // 16-bit values really held
    unsigned chunkCount;      // values / 4410
};

void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }

class ShortFile : public ::testing::TestWithParam<ShortCase> {
protected:
    TempDir dir;
    OpenAL_SoundStream* stream = nullptr;

    void TearDown() override {
        if (stream != nullptr) destroySound(stream);
        closeOpenAL();
    }

    // Updates every 5 ms until the condition holds, or gives up after long
    // enough for any of these sounds to have played many times over.
    template <typename Condition>
    void updateUntil(Condition done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            stream->update(&frameStep);
        }
    }
};
}  // namespace

TEST_P(ShortFile, BufferAndStreamHoldOnlyWhatDecodes) {
    const ShortCase& c = GetParam();
    const bool flac = c.format == kFlac16;
    const std::string path = dir.file(std::string(c.name) + (flac ? ".flac" : ".wav"));
    const std::vector<std::int16_t> written = rampValues(c.channels * c.framesWritten);
    writeSoundFile(path, written, c.channels, kRate, c.format);
    if (flac) {
        ASSERT_NO_FATAL_FAILURE(claimFlacFrames(path, c.flacClaim));
    } else {
        std::filesystem::resize_file(path, std::filesystem::file_size(path) - c.bytesCut);
    }
    const std::vector<std::int16_t> held(written.begin(), written.begin() + c.values);

    OpenAL_Buffer buffer(path.c_str());
    EXPECT_EQ(buffer.sampleCount, c.values);
    EXPECT_EQ(buffer.samples, held);
    ALint size = -1;
    alGetBufferi(buffer.bufferId, AL_SIZE, &size);
    EXPECT_EQ(size, 2 * c.values);

    stream = new OpenAL_SoundStream(path.c_str());
    ASSERT_EQ(stream->source->buffer->sampleCount, c.values);
    EXPECT_EQ(stream->chunkCount, c.chunkCount);

    // Played once, the stream ends on the data it holds.
    stream->play(false);
    int largest = -1;
    updateUntil([&] {
        largest = std::max(largest, stream->getCurrentSample());
        return stream->source->state == AL_STOPPED;
    });
    EXPECT_EQ(stream->source->state, AL_STOPPED);
    EXPECT_FALSE(stream->streaming);
    EXPECT_LE(largest, c.values - 1);
    ALint queued = -1;
    alGetSourcei(stream->source->sourceId, AL_BUFFERS_QUEUED, &queued);
    EXPECT_EQ(queued, 0);

    // Looping, it wraps to the start once that data is used up.
    stream->play(true);
    largest = -1;
    bool wrapped = false;
    updateUntil([&] {
        const int position = stream->getCurrentSample();
        wrapped = wrapped || position < largest;
        largest = std::max(largest, position);
        return wrapped;
    });
    EXPECT_TRUE(wrapped);
    EXPECT_LE(largest, c.values - 1);
    EXPECT_TRUE(stream->streaming);
}

// 16-bit frames take 2 bytes a channel: cutting 8000 bytes of a mono file
// leaves 10000 - 4000 frames; cutting 8001 bytes of a stereo file leaves
// 20000 - 8001 = 11999 bytes, 2999 whole frames of 4 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, ShortFile,
    ::testing::Values(ShortCase{"flacClaimingBillionMono", 1, 10000, kFlac16, 1000000000, 0, 10000, 2},
                      ShortCase{"flacClaimingBillionStereo", 2, 5000, kFlac16, 1000000000, 0, 10000, 2},
                      ShortCase{"wavCutShort", 1, 10000, kWav16, 0, 8000, 6000, 1},
                      ShortCase{"wavCutInsideAFrame", 2, 5000, kWav16, 0, 8001, 5998, 1}),
    [](const auto& info) { return std::string(info.param.name); });
