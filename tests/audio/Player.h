#pragma once
// Playing a sound in a child process of the test binary. OpenAL Soft chooses
// its backend from the environment once per process, so a test that captures
// what was mixed (wave backend) or needs no device at all runs the test binary
// again in player mode with an environment of its own.

#include <string>

constexpr const char* kPlayerFlag = "--play";

// Player modes.
constexpr const char* kPlaySimple = "simple";             // play, wait, check the state
constexpr const char* kPlayStream = "stream";             // play, update every 10 ms, check the state
constexpr const char* kPlayStreamPaused = "stream-pause"; // pause mid-way, update, resume, play out
constexpr const char* kPlayWithoutDevice = "no-device";   // sounds used with no device opened

// Child side: `--play <mode> <sound file> <loop 0|1> <seconds>`; returns the exit status.
int runPlayer(int argc, char** argv);

// Parent side: plays in a child whose OpenAL Soft writes everything it mixes
// into wavePath (44100 Hz, stereo, 16 bits); returns the child's exit status.
int playCaptured(const std::string& mode, const std::string& soundPath, bool loop, double seconds,
                 const std::string& configPath, const std::string& wavePath);

// Parent side: plays in a child for which OpenAL Soft has no backend at all.
int playWithoutDevice(const std::string& soundPath);
