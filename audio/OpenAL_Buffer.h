#pragma once
// A whole sound file decoded by libsndfile into interleaved 16-bit samples,
// kept in memory and uploaded into one OpenAL buffer. Its owner deletes it:
// releasing references never does.

#include <cstdint>
#include <vector>

#include "audio/NodeOpenAL.h"
#include "core/NodeResource.h"

class OpenAL_Buffer : public virtual NodeOpenAL, public virtual NodeResource {
public:
    ALuint bufferId = 0;
    // Number of 16-bit values decoded: frames x channels.
    std::int32_t sampleCount = 0;
    std::int32_t sampleRate = 0;
    // Two channels are uploaded as stereo; every other channel count as mono,
    // interleaved values and all.
    ALenum format = AL_FORMAT_MONO16;
    std::vector<std::int16_t> samples;

    // A null path, or a file that does not open or decode, leaves an empty
    // buffer: no samples, sample count and rate 0, nothing uploaded.
    explicit OpenAL_Buffer(const char* path);
    ~OpenAL_Buffer() override;

    // Whether a file of this many frames and channels can be held and uploaded
    // whole: its size in bytes must fit OpenAL's signed 32-bit size.
    static bool fitsInOneUpload(std::int64_t frames, int channels);

    OpenAL_Buffer(const OpenAL_Buffer&) = delete;
    OpenAL_Buffer& operator=(const OpenAL_Buffer&) = delete;

private:
    void decode(const char* path);
};
