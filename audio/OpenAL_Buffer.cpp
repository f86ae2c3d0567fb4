#include "audio/OpenAL_Buffer.h"

#include <algorithm>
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
    if (info.samplerate <= 0 || info.channels <= 0) {
        sf_close(file);
        return;
    }

    // The header's frame count is only a claim that a damaged or hostile file
    // need not keep, so the array grows with what really decodes.
    constexpr sf_count_t framesPerRead = 4096;
    std::int64_t frames = 0;
    bool fits = true;
    while (fits) {
        const std::size_t decoded = samples.size();
        samples.resize(decoded + static_cast<std::size_t>(framesPerRead * info.channels));
        const sf_count_t read = sf_readf_short(file, samples.data() + decoded, framesPerRead);
        samples.resize(decoded + static_cast<std::size_t>(std::max<sf_count_t>(read, 0) * info.channels));
        if (read <= 0) break;
        frames += read;
        fits = fitsInOneUpload(frames, info.channels);
    }
    sf_close(file);

    // A file too large to upload whole is refused: the buffer stays empty.
    if (!fits) {
        samples.clear();
        samples.shrink_to_fit();
        return;
    }
    samples.shrink_to_fit();
    sampleCount = static_cast<std::int32_t>(samples.size());
    sampleRate = info.samplerate;
    format = info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(bufferId, format, samples.data(), static_cast<ALsizei>(samples.size() * 2), sampleRate);
}
