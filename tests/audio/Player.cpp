/*
 * Runs sound scenarios inside a second copy of the test binary and launches that copy from the
 * parent. playCaptured writes an OpenAL Soft configuration that selects the wave backend and
 * passes it through ALSOFT_CONF, while playWithoutDevice sets ALSOFT_DRIVERS=none. Both go through
 * runChild, which forks and execs /proc/self/exe with kPlayerFlag and the mode arguments. On the
 * child side, runPlayer parses those arguments, runs one scenario, closes OpenAL and turns the
 * failures counted by check into its exit status. check reports each failed condition instead of
 * stopping at the first one.
 */
#include "Player.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "SoundFiles.h"
#include "audio/OpenAL_SoundSimple.h"
#include "audio/OpenAL_SoundStream.h"
#include "core/Engine.h"
#include "core/Step.h"

// POSIX does not require a header to declare environ; it is used to copy the parent's environment.
extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

void sleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Updates the sound every 10 ms for the given time.
void updateFor(OpenAL_Sound* sound, double seconds) {
    // A steady clock keeps the duration unaffected by changes to the wall clock.
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        // Updates about 100 times a second; the loop can overrun the requested time by up to one
        // sleep.
        sound->update(&frameStep);
        sleepSeconds(0.01);
    }
}

// Shared by every check in this child process; runPlayer maps any nonzero count to exit status 2.
int failures = 0;
void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "player check failed: %s\n", what);
    ++failures;
}

void playSimple(const char* path, bool loop, double seconds) {
    auto* sound = new OpenAL_SoundSimple(path);
    sound->play(loop);
    sleepSeconds(seconds);
    // The update refreshes source->state before it is checked.
    sound->update(&frameStep);
    check(sound->source->state == (loop ? AL_PLAYING : AL_STOPPED), "simple sound state after the wait");
    sound->stop();
    destroySound(sound);
}

void playStream(const char* path, bool loop, double seconds) {
    auto* sound = new OpenAL_SoundStream(path);
    sound->play(loop);
    updateFor(sound, seconds);
    // After the wait, a looping stream must still be streaming and a once-played one must have
    // cleared the flag.
    check(sound->streaming == loop, "stream streaming flag after the wait");
    check(sound->source->state == (loop ? AL_PLAYING : AL_STOPPED), "stream state after the wait");
    destroySound(sound);
}

void playStreamPaused(const char* path, double seconds) {
    auto* sound = new OpenAL_SoundStream(path);
    sound->play(false);
    // No update for 0.15 s: the first chunk finishes, the queue stays full.
    sleepSeconds(0.15);
    // The stream is paused with its queue full and a finished chunk in it; the updates that follow
    // must keep that chunk.
    sound->pause();
    updateFor(sound, 0.1);
    check(sound->source->state == AL_PAUSED, "stream paused");
    sound->play(false);
    updateFor(sound, seconds);
    check(sound->source->state == AL_STOPPED, "stream played out after the pause");
    destroySound(sound);
}

void useWithoutDevice(const char* path) {
    // Under ALSOFT_DRIVERS=none, constructing a sound must still set the set-up flag while leaving
    // every OpenAL id at 0.
    check(NodeOpenAL::device == nullptr, "no device opened");
    auto* simple = new OpenAL_SoundSimple(path);
    check(NodeOpenAL::initialised, "set-up flag set without a device");
    check(simple->source->sourceId == 0 && simple->source->buffer->bufferId == 0, "simple sound ids are 0");
    simple->play(true);
    check(simple->getCurrentSample() == -1, "simple sound position -1");
    simple->update(&frameStep);
    check(simple->source->state == AL_STOPPED && simple->currentSample == -1, "simple sound stopped");
    destroySound(simple);

    auto* stream = new OpenAL_SoundStream(path);
    for (ALuint buffer : stream->streamBuffers) check(buffer == 0, "stream buffer ids are 0");
    stream->play(true);
    check(stream->getCurrentSample() == -1, "stream position -1");
    // Updates without a device must not count any chunk as played.
    for (int i = 0; i < 5; ++i) stream->update(&frameStep);
    check(stream->currentSample == 0, "no chunk counted as played");
    // Pausing and resuming a stream with no device only has to return without failing.
    stream->pause();
    stream->play(true);
    destroySound(stream);
}

int runChild(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    // Running /proc/self/exe starts this same binary, with kPlayerFlag ahead of the scenario
    // arguments.
    std::vector<std::string> arguments{"/proc/self/exe", kPlayerFlag};
    arguments.insert(arguments.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers point into arguments, which must stay alive until execve.
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The child's OpenAL Soft settings come only from the given entries.
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text = *entry;
        // Inherited values of these two variables are dropped, so only the entries passed in can
        // select the child's backend.
        if (text.rfind("ALSOFT_DRIVERS=", 0) == 0 || text.rfind("ALSOFT_CONF=", 0) == 0) continue;
        entries.push_back(text);
    }
    entries.insert(entries.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (auto& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);

    // Flushing stdio before the fork stops buffered output from being written once by each
    // process.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        execve(argv[0], argv.data(), envp.data());
        // Reached only if exec fails; _exit skips the copied parent's atexit handlers and stdio
        // buffers.
        _exit(127);
    }
    if (pid < 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // Death by a signal gives -1, the same as a failed fork or wait.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

int runPlayer(int argc, char** argv) {
    // argv starts at the mode, after the flag; 64 reports too few arguments or an unknown mode.
    if (argc < 4) return 64;
    const std::string mode = argv[0];
    const char* path = argv[1];
    const bool loop = std::string(argv[2]) == "1";
    const double seconds = std::stod(argv[3]);
    if (mode == kPlaySimple) {
        playSimple(path, loop, seconds);
    } else if (mode == kPlayStream) {
        playStream(path, loop, seconds);
    } else if (mode == kPlayStreamPaused) {
        playStreamPaused(path, seconds);
    } else if (mode == kPlayWithoutDevice) {
        useWithoutDevice(path);
    } else {
        return 64;
    }
    // Closing the device finalises the captured file's header.
    closeOpenAL();
    check(!NodeOpenAL::initialised && NodeOpenAL::device == nullptr, "OpenAL closed");
    return failures == 0 ? 0 : 2;
}

int playCaptured(const std::string& mode, const std::string& soundPath, bool loop, double seconds,
                 const std::string& configPath, const std::string& wavePath) {
    std::ofstream config(configPath);
    // Wave backend with int16 stereo output at 44100 Hz, matching the rate and channel count
    // CaptureTest expects.
    config << "[general]\ndrivers = wave\nsample-type = int16\nchannels = stereo\nfrequency = 44100\n"
           << "[wave]\nfile = " << wavePath << "\n";
    config.close();
    // std::to_string writes six decimals, which runPlayer reads back with std::stod.
    return runChild({mode, soundPath, loop ? "1" : "0", std::to_string(seconds)}, {"ALSOFT_CONF=" + configPath});
}

int playWithoutDevice(const std::string& soundPath) {
    // A driver list naming no real backend leaves OpenAL Soft without a device.
    return runChild({kPlayWithoutDevice, soundPath, "0", "0"}, {"ALSOFT_DRIVERS=none"});
}
