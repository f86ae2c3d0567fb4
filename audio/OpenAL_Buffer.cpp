#include "audio/OpenAL_Buffer.h"

#include <limits>

#include <sndfile.h>

OpenAL_Buffer::OpenAL_Buffer(const char* path) : NodeResource(false) {
    alGenBuffers(1, &bufferId);
    if (path == nullptr) return;
    decode(path);
}

OpenAL_Buffer::~OpenAL_Buffer() { alDeleteBuffers(1, &bufferId); }

bool OpenAL_Buffer::fitsInOneUpload(std::int64_t frames, int channels) {
    constexpr std::int64_t maxValues = std::numeric_limits<ALsizei>::max() / 2;
    return channels > 0 && frames >= 0 && frames <= maxValues / channels;
}

void OpenAL_Buffer::decode(const char* path) {
    // libsndfile leaves the record untouched when the file does not open.
    SF_INFO info{};
    SNDFILE* file = sf_open(path, SFM_READ, &info);
    if (file == nullptr) return;

    // A file too large to upload whole is refused: the buffer stays empty.
    if (info.samplerate <= 0 || !fitsInOneUpload(info.frames, info.channels)) {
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
