/*
 * Tests the file helpers and the log's fatal flags. readFile returns the content, or logs an error
 * and returns an empty string when the file can't be opened. createFileIfMissing reports whether
 * the file exists afterwards. With errorsAreFatal or warningsAreFatal set, an error or a warning
 * ends the process with kFatalExitStatus.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/FileUtils.h"
#include "core/Log.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
struct FatalFlagsReset {
    // Resets both global flags when the test ends, even after a failed assertion, so later tests
    // don't exit on their first error or warning.
    ~FatalFlagsReset() {
        errorsAreFatal = false;
        warningsAreFatal = false;
    }
};
}  // namespace

TEST(Files, EmptyFileReadsAsEmptyWithoutError) {
    TempDir dir;
    writeWholeFile(dir.file("empty.txt"), "");
    LogCapture log;
    EXPECT_EQ(readFile(dir.file("empty.txt")), "");
    EXPECT_TRUE(fileExists(dir.file("empty.txt")));
    // An empty file gives the same empty result as a missing one, but with no error entry.
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST(Files, ReadFileReturnsWholeContentAndLogsBothInfoEntries) {
    TempDir dir;
    const std::string path = dir.file("a.txt");
    writeWholeFile(path, "line one\nline two");
    LogCapture log;
    EXPECT_EQ(readFile(path), "line one\nline two");
    EXPECT_TRUE(log.has(LogLevel::Info, "File \"" + path + "\" opened for reading."));
    EXPECT_TRUE(log.has(LogLevel::Info, "File \"" + path + "\" read."));
}

TEST(Files, MissingFileIsAnErrorThatReturnsEmptyWhenNotFatal) {
    TempDir dir;
    const std::string path = dir.file("missing.txt");
    LogCapture log;
    EXPECT_FALSE(fileExists(path));
    EXPECT_EQ(readFile(path), "");
    EXPECT_TRUE(log.has(LogLevel::Error, "File \"" + path + "\" could not be opened for reading."));
}

TEST(Files, CreateFileIfMissing) {
    TempDir dir;
    const std::string existing = dir.file("kept.txt");
    writeWholeFile(existing, "content");
    EXPECT_TRUE(createFileIfMissing(existing));
    // An existing file counts as success, and its content is left as it was.
    EXPECT_EQ(readWholeFile(existing), "content");

    const std::string fresh = dir.file("new.txt");
    EXPECT_TRUE(createFileIfMissing(fresh));
    EXPECT_TRUE(std::filesystem::exists(fresh));
    EXPECT_EQ(std::filesystem::file_size(fresh), 0u);

    // The folder doesn't exist, so creation gives false and an error entry rather than making the
    // folder.
    const std::string impossible = dir.file("no-such-folder/x.txt");
    LogCapture log;
    EXPECT_FALSE(createFileIfMissing(impossible));
    EXPECT_TRUE(log.has(LogLevel::Error, "File \"" + impossible + "\" could not be created."));
}

TEST(LogDeathTest, FatalErrorEndsTheProgramWithFailureAndNoOutput) {
    // The threadsafe style re-runs the test binary for each death statement, so flags set inside
    // it don't reach this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // "^$" requires the child's standard error to be empty.
    EXPECT_EXIT(
        {
            errorsAreFatal = true;
            readFile("/nonexistent/quarnel2/file");
        },
        ::testing::ExitedWithCode(kFatalExitStatus), "^$");
    EXPECT_EXIT(
        {
            warningsAreFatal = true;
            logWarning("w");
        },
        ::testing::ExitedWithCode(kFatalExitStatus), "^$");
}

TEST(Log, WarningsAndInfoDoNotStopUnlessTheirFlagIsSet) {
    FatalFlagsReset reset;
    LogCapture log;
    logWarning("a warning");
    // The flags are set only after the warning has been logged, and an info entry is not stopped
    // by either flag, so the process continues and both entries are captured.
    errorsAreFatal = true;
    warningsAreFatal = true;
    logInfo("an info entry");
    EXPECT_TRUE(log.has(LogLevel::Warning, "a warning"));
    EXPECT_TRUE(log.has(LogLevel::Info, "an info entry"));
}
