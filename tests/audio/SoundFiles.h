#pragma once
// Sound fixtures written by the tests with libsndfile, the analysis of audio
// captured from OpenAL Soft's wave backend, and the clean-up of sounds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <sndfile.h>

class OpenAL_Sound;

constexpr int kRate = 44100;
constexpr int kWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int kOggVorbis = SF_FORMAT_OGG | SF_FORMAT_VORBIS;

// A mono sine of the given frequency, half of full scale.
std::vector<std::int16_t> sineValues(double hz, int frames);
// Distinct values, so that a decoded array can be compared value by value.
std::vector<std::int16_t> rampValues(int count);
void writeSoundFile(const std::string& path, const std::vector<std::int16_t>& interleaved, int channels,
                    int rate = kRate, int format = kWav16);

// A captured file mixed down to mono.
struct Capture {
    std::vector<float> mono;
    int rate = 0;
    int channels = 0;
};
Capture readCapture(const std::string& path);

// Amplitude of the sinusoid of frequency hz in x[begin, end) (a single-bin DFT).
double toneAmplitude(const std::vector<float>& x, std::size_t begin, std::size_t end, double hz, int rate);

// Where sound is heard, judged on blocks of kActivityBlock frames.
constexpr std::size_t kActivityBlock = 64;
struct Activity {
    bool heard = false;
    std::size_t first = 0;        // first frame of the first loud block
    std::size_t last = 0;         // one past the last loud block
    std::size_t loudFrames = 0;   // frames in loud blocks
    std::size_t longestGap = 0;   // longest quiet run between first and last, in frames
};
Activity findActivity(const std::vector<float>& x);

// Sounds do not own their sources, nor sources their buffers: tests delete all three.
void destroySound(OpenAL_Sound* sound);
