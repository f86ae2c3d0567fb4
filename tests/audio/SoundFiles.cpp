/*
 * Generates test signals, writes them with libsndfile and analyses audio captured from OpenAL.
 * sineValues and rampValues produce 16-bit sample arrays that writeSoundFile stores in the
 * requested libsndfile format. readCapture loads a captured file as floats and averages its
 * channels into one mono track, which toneAmplitude measures by frequency and findActivity
 * measures by loudness over time. destroySound frees a sound together with its source and buffer.
 */
#include "SoundFiles.h"

#include <cmath>
#include <stdexcept>

#include "audio/OpenAL_Sound.h"

std::vector<std::int16_t> sineValues(double hz, int frames) {
    std::vector<std::int16_t> values(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        // 16383 is about half of int16 full scale; at 1000 Hz one period spans 44.1 frames.
        values[i] = static_cast<std::int16_t>(std::lround(16383.0 * std::sin(2.0 * M_PI * hz * i / kRate)));
    }
    return values;
}

std::vector<std::int16_t> rampValues(int count) {
    std::vector<std::int16_t> values(static_cast<std::size_t>(count));
    // Values run from -10000 to 9999 and repeat every 20000, so no two values in a shorter array
    // are equal; e.g. i = 0 gives -10000 and i = 10000 gives 0.
    for (int i = 0; i < count; ++i) values[i] = static_cast<std::int16_t>(i % 20000 - 10000);
    return values;
}

void writeSoundFile(const std::string& path, const std::vector<std::int16_t>& interleaved, int channels, int rate,
                    int format) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    // A trailing partial frame is dropped; with no frames, nothing is written and only the header
    // is created.
    sf_count_t frames = static_cast<sf_count_t>(interleaved.size()) / channels;
    if (frames > 0 && sf_writef_short(file, interleaved.data(), frames) != frames) {
        sf_close(file);
        throw std::runtime_error("short write to " + path);
    }
    sf_close(file);
}

Capture readCapture(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) throw std::runtime_error("cannot read capture " + path + ": " + sf_strerror(nullptr));
    // sf_readf_float scales samples to about [-1, 1].
    std::vector<float> interleaved(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    Capture capture;
    capture.rate = info.samplerate;
    capture.channels = info.channels;
    capture.mono.resize(static_cast<std::size_t>(info.frames));
    for (std::size_t f = 0; f < capture.mono.size(); ++f) {
        float sum = 0.0f;
        for (int c = 0; c < info.channels; ++c) sum += interleaved[f * info.channels + c];
        // Averaging keeps a tone's amplitude when both channels carry the same signal.
        capture.mono[f] = sum / static_cast<float>(info.channels);
    }
    return capture;
}

double toneAmplitude(const std::vector<float>& x, std::size_t begin, std::size_t end, double hz, int rate) {
    double re = 0.0;
    double im = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        // Phase counts from begin, so the result does not depend on where the window sits in x.
        double phase = 2.0 * M_PI * hz * static_cast<double>(i - begin) / rate;
        re += x[i] * std::cos(phase);
        im -= x[i] * std::sin(phase);
    }
    // Scaling by 2/N makes a sine of amplitude A over whole cycles measure about A, e.g. 0.5 for a
    // half-scale tone.
    return 2.0 * std::hypot(re, im) / static_cast<double>(end - begin);
}

Activity findActivity(const std::vector<float>& x) {
    // An RMS of 0.01 is far above dither and far below the half-scale tones.
    constexpr double threshold = 0.01;
    Activity activity;
    std::size_t quietRun = 0;
    // A partial block at the end of x is ignored.
    for (std::size_t start = 0; start + kActivityBlock <= x.size(); start += kActivityBlock) {
        double energy = 0.0;
        for (std::size_t i = start; i < start + kActivityBlock; ++i) energy += double(x[i]) * x[i];
        bool loud = std::sqrt(energy / kActivityBlock) > threshold;
        if (!loud) {
            quietRun += kActivityBlock;
            continue;
        }
        if (!activity.heard) {
            activity.heard = true;
            activity.first = start;
        } else if (quietRun > activity.longestGap) {
            activity.longestGap = quietRun;
        }
        quietRun = 0;
        activity.last = start + kActivityBlock;
        activity.loudFrames += kActivityBlock;
    }
    return activity;
}

void destroySound(OpenAL_Sound* sound) {
    OpenAL_Source* source = sound->source;
    OpenAL_Buffer* buffer = source->buffer;
    // The pointers are read before the sound is deleted, then the three objects are freed in the
    // order sound, source, buffer.
    delete sound;
    delete source;
    delete buffer;
}
