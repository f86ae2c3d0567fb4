/*
 * Starts Xvfb and test programs as forked children that die with the test process. The server
 * constructor learns its display number through a pipe that Xvfb writes to by -displayfd, and run,
 * click and the key helpers shell out with DISPLAY set to that display. ChildProcess reaps its
 * child without blocking in stillRunning and caches the exit status, which wait and whyNotSeen
 * then read.
 */
#include "Xvfb.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// Called in a new child: it is killed when the test process ends, even by a
// crash or a timeout's kill, so no server or program outlives its test.
void dieWithParent(pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have ended before prctl took effect; the child has then been reparented and
    // would never get the signal.
    if (getppid() != parent) _exit(125);
}

void killAndReap(pid_t pid, int sig) {
    kill(pid, sig);
    // Retries a wait broken by a signal so the child is reaped even then.
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}
}  // namespace

XvfbServer::XvfbServer(int width, int height) {
    int pipeFds[2];
    // On failure pid_ stays -1 and display_ stays empty, so running() is false.
    if (pipe(pipeFds) != 0) return;
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string fd = std::to_string(pipeFds[1]);
    const pid_t parent = getpid();
    // If fork fails, pid_ is -1 and the parent path below reads end of file at once, because it
    // closes the only write end.
    pid_ = fork();
    if (pid_ == 0) {
        dieWithParent(parent);
        close(pipeFds[0]);
        int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // Closing the parent's write end lets the read below see end of file if Xvfb dies or fails to
    // start without writing a number.
    close(pipeFds[1]);
    std::string number;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeFds[0]);
    // A server that wrote "99\n" gets display ":99"; if nothing was read, display_ stays empty.
    if (!number.empty()) display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
    // Asked politely, the server removes its lock file and socket.
    if (pid_ > 0) killAndReap(pid_, SIGTERM);
}

std::string XvfbServer::run(const std::string& command, int* status) const {
    std::string full = "DISPLAY=" + display_ + " " + command + " 2>/dev/null";
    std::string output;
    FILE* pipe = popen(full.c_str(), "r");
    if (pipe == nullptr) return output;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
    int rc = pclose(pipe);
    // A command ended by a signal reports -1; if popen failed, *status is left unset.
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return output;
}

void XvfbServer::click(int x, int y) const {
    run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

void XvfbServer::keyDown(const std::string& key) const { run("xdotool keydown " + key); }

void XvfbServer::keyUp(const std::string& key) const { run("xdotool keyup " + key); }

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& workingDirectory,
                           const std::vector<std::string>& environment, const std::string& outputFile,
                           const std::string& errorFile) {
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        dieWithParent(parent);
        // Exit codes 126 for a setup failure and 127 for a failed execv mark these cases in the
        // status the test later reads.
        if (chdir(workingDirectory.c_str()) != 0) _exit(126);
        // putenv keeps the pointers rather than copies; the strings live in the child's copy of
        // the parent's memory until execv replaces it.
        for (const std::string& assignment : environment) putenv(const_cast<char*>(assignment.c_str()));
        const int output = outputFile.empty() ? open("/dev/null", O_WRONLY)
                                              : open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (output < 0) _exit(126);
        dup2(output, STDOUT_FILENO);
        if (!errorFile.empty()) {
            const int errors = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (errors < 0) _exit(126);
            dup2(errors, STDERR_FILENO);
        }
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        // execv does not search PATH, so argv[0] must be a path to the program.
        execv(args[0], args.data());
        _exit(127);
    }
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_), status_(other.status_) {
    // The moved-from object gets pid -1, so its destructor neither waits nor kills.
    other.pid_ = -1;
}

ChildProcess::~ChildProcess() {
    if (stillRunning()) killAndReap(pid_, SIGKILL);
}

bool ChildProcess::stillRunning() {
    // Once a status is cached, waitpid is not called again, because the pid has already been
    // reaped.
    if (pid_ <= 0 || status_) return false;
    int rc = 0;
    const pid_t done = waitpid(pid_, &rc, WNOHANG);
    // Zero means still running, and an interrupted wait also counts as running so the next poll
    // retries; a child ended by a signal gets 128 plus the signal, so SIGKILL gives 137.
    if (done == 0 || (done < 0 && errno == EINTR)) return true;
    // A child that cannot be waited for has no status to report, least of
    // all a successful one.
    status_ = done < 0 ? -1 : WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc);
    return false;
}

std::optional<int> ChildProcess::wait(double timeoutSeconds) {
    waitUntil(timeoutSeconds, [this] { return !stillRunning(); });
    // Stays empty when the probe never saw the process end within the timeout.
    return status_;
}

std::string whyNotSeen(ChildProcess& program, const std::string& what) {
    // The bound is truncated to whole seconds, so 120.0 reads as 120.
    if (program.stillRunning()) return "no " + what + " within " + std::to_string(static_cast<int>(kProgramWaitBound)) + " s";
    return "the program ended with status " + std::to_string(program.wait(0).value_or(-1)) + " before showing " + what;
}
