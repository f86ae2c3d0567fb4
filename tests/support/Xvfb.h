#pragma once
// An X server of the test's own (Xvfb on a free display number) and helpers to
// run programs against it: start, wait, send input with xdotool and query
// windows. Each end-to-end test owns its server, so tests can run in parallel.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

class XvfbServer {
public:
    XvfbServer(int width = 1280, int height = 720);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool running() const { return pid_ > 0 && !display_.empty(); }
    const std::string& display() const { return display_; }

    // Runs a shell command with DISPLAY set to this server; returns its output.
    std::string run(const std::string& command, int* status = nullptr) const;

    // Input as a person gives it, to the window under the pointer or holding
    // the focus. A key stays down from keyDown to keyUp (X names: "x",
    // "Escape", "F12").
    void click(int x, int y) const;
    void keyDown(const std::string& key) const;
    void keyUp(const std::string& key) const;

private:
    pid_t pid_ = -1;
    std::string display_;
};

// A child process started with the given working directory and environment
// additions, its standard output written to `outputFile` (discarded when
// empty) and its standard error shared with the test; killed and reaped on
// destruction when still running.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::string& workingDirectory,
                 const std::vector<std::string>& environment, const std::string& outputFile = "",
                 const std::string& errorFile = "");
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;

    pid_t pid() const { return pid_; }
    // Waits up to the timeout; returns the exit status (128 + the signal
    // when one ended it, -1 when it cannot be waited for), or nothing when
    // the process is still running.
    std::optional<int> wait(double timeoutSeconds);
    bool stillRunning();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// The bound of an end-to-end test's waits for a program: far beyond what a
// sanitized program needs on a machine whose every core is busy, so a test
// that passes never reaches it.
constexpr double kProgramWaitBound = 120.0;

// Polls `probe` every 50 ms until it returns true or the timeout passes.
template <typename Probe>
bool waitUntil(double timeoutSeconds, Probe probe);

// As waitUntil, but gives up as soon as `program` has ended: what a program
// has not shown by then it never will.
template <typename Probe>
bool waitWhileRunning(ChildProcess& program, double timeoutSeconds, Probe probe);

// Why a wait for `what` from `program` failed: the bound passed with the
// program still running, or the program ended first, with its status.
std::string whyNotSeen(ChildProcess& program, const std::string& what);

#include "Xvfb.inl"
