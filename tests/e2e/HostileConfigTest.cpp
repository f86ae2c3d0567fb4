// Configured window sizes that no window can have: the game must end as it
// does when its window cannot be made (status 1, a message on standard
// error), leave "data/config.json" as the user wrote it, and raise no
// sanitizer report on the way.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/OmbrelEnvironment.h"
#include "support/TempDir.h"
#include "support/Xvfb.h"

extern char** environ;

namespace {
// Generous: a sanitized start-up on a busy machine takes seconds, and a game
// that wrongly opens its window never ends by itself.
constexpr double kExitBound = 120.0;

// The current environment with the additions in place of what they name.
std::vector<std::string> environmentWith(const std::vector<std::string>& additions) {
    std::map<std::string, std::string> byName;
    auto add = [&](const std::string& assignment) { byName[assignment.substr(0, assignment.find('='))] = assignment; };
    for (char** entry = environ; *entry != nullptr; ++entry) add(*entry);
    for (const std::string& assignment : additions) add(assignment);
    std::vector<std::string> result;
    for (const auto& entry : byName) result.push_back(entry.second);
    return result;
}

// Runs the game in `folder` with its standard error in `stderrPath` and waits
// for it to end: its exit status (128 + the signal when one ended it), or
// nothing when it is still running after the bound; it is then killed.
std::optional<int> runGame(const std::string& folder, const std::vector<std::string>& additions,
                           const std::string& stderrPath) {
    std::vector<std::string> environment = environmentWith(additions);
    std::vector<char*> envp;
    for (std::string& assignment : environment) envp.push_back(assignment.data());
    envp.push_back(nullptr);
    std::string program = OMBREL_EXECUTABLE;
    char* argv[] = {program.data(), nullptr};

    const pid_t pid = fork();
    if (pid == 0) {
        const int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int devNull = open("/dev/null", O_WRONLY);
        if (err < 0 || devNull < 0 || chdir(folder.c_str()) != 0) _exit(126);
        dup2(err, STDERR_FILENO);
        dup2(devNull, STDOUT_FILENO);
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    if (pid < 0) return std::nullopt;

    std::optional<int> status;
    waitUntil(kExitBound, [&] {
        int rc = 0;
        if (waitpid(pid, &rc, WNOHANG) != pid) return false;
        status = WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc);
        return true;
    });
    if (!status) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return status;
}

bool hasSanitizerReport(const std::string& text) {
    for (const char* mark : {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:"}) {
        if (text.find(mark) != std::string::npos) return true;
    }
    return false;
}
}  // namespace

TEST(HostileConfig, ImpossibleWindowSizeEndsWithStatusOneAndKeepsTheFile) {
    XvfbServer server{1280, 720};
    ASSERT_TRUE(server.running()) << "Xvfb did not start";
    const char* const configs[] = {
        "{\"resolution\": {\"x\": -640, \"y\": 360}}\n",
        "{\"resolution\": {\"x\": 0, \"y\": 360}}",
        "// one past the bound\n{\"resolution\": {\"x\": 16385, \"y\": 360}, \"fps\": 60}\n",
        "{\"resolution\": {\"x\": 2147483647, \"y\": 2147483647}}",
        "{\"fullscreen\": true, \"resolution\": {\"x\": 640, \"y\": -360}}",
    };
    for (const char* config : configs) {
        TempDir work;
        std::filesystem::create_directory_symlink(std::string(SOURCE_ROOT) + "/assets", work.path() / "assets");
        std::filesystem::create_directory(work.path() / "data");
        writeWholeFile(work.file("data/config.json"), config);

        const std::optional<int> status =
            runGame(work.path().string(), ombrelEnvironment(server.display()), work.file("stderr.txt"));
        const std::string errors = readWholeFile(work.file("stderr.txt"));
        ASSERT_TRUE(status.has_value()) << "still running: " << config;
        EXPECT_EQ(*status, 1) << config << errors;
        EXPECT_FALSE(errors.empty()) << config;
        EXPECT_FALSE(hasSanitizerReport(errors)) << config << errors;
        EXPECT_EQ(readWholeFile(work.file("data/config.json")), config);
    }
}
