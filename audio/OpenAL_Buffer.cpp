#include "audio/OpenAL_Buffer.h"

#include <limits>

#include <sndfile.h>

OpenAL_Buffer::OpenAL_Buffer(const char* path) : NodeResource(false) {
    alGenBuffers(1, &bufferId);
    if (path == nullptr) return;
    decode(path);
}

OpenAL_Buffer::~OpenAL_Buffer() { alDeleteBuffers(1, &bufferId); }

void OpenAL_Buffer::decode(const char* path) {
    // libsndfile leaves the record untouched when the file does not open.
    SF_INFO info{};
    SNDFILE* file = sf_open(path, SFM_READ, &info);
    if (file == nullptr) return;

    // The upload size in bytes must fit OpenAL's signed 32-bit size, so a
    // file of more than INT32_MAX / 2 values is refused as a whole.
    constexpr std::int64_t maxValues = std::numeric_limits<ALsizei>::max() / 2;
    const bool fits = info.channels > 0 && info.samplerate > 0 && info.frames >= 0 &&
                      info.frames <= maxValues / info.channels;
    if (!fits) {
        sf_close(file);
        return;
    }
    const std::int64_t values = static_cast<std::int64_t>(info.frames) * info.channels;
    samples.assign(static_cast<std::size_t>(values), 0);
    sf_read_short(file, samples.data(), values);
    sf_close(file);

    sampleCount = static_cast<std::int32_t>(values);
    sampleRate = info.samplerate;
    format = info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(bufferId, format, samples.data(), static_cast<ALsizei>(values * 2), sampleRate);
}
