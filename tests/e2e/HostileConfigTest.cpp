// Configured window sizes that no window can have: the game must end as it
// does when its window cannot be made (status 1, a message on standard
// error), leave "data/config.json" as the user wrote it, and raise no
// sanitizer report on the way.

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/OmbrelEnvironment.h"
#include "support/TempDir.h"
#include "support/Xvfb.h"

namespace {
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
    struct Row {
        const char* config;
        const char* message;
    };
    // The engine's own refusal, with the sides as written: GLFW's failure
    // alone would also end with status 1 and some text.
    const Row rows[] = {
        {"{\"resolution\": {\"x\": -640, \"y\": 360}}\n",
         "No window can be -640 by 360 pixels; each side must be 1 to 16384.\n"},
        {"{\"resolution\": {\"x\": 0, \"y\": 360}}", "No window can be 0 by 360 pixels; each side must be 1 to 16384.\n"},
        {"// one past the bound\n{\"resolution\": {\"x\": 16385, \"y\": 360}, \"fps\": 60}\n",
         "No window can be 16385 by 360 pixels; each side must be 1 to 16384.\n"},
        {"{\"resolution\": {\"x\": 2147483647, \"y\": 2147483647}}",
         "No window can be 2147483647 by 2147483647 pixels; each side must be 1 to 16384.\n"},
        {"{\"fullscreen\": true, \"resolution\": {\"x\": 640, \"y\": -360}}",
         "No window can be 640 by -360 pixels; each side must be 1 to 16384.\n"},
    };
    for (const Row& row : rows) {
        const char* const config = row.config;
        TempDir work;
        std::filesystem::create_directory_symlink(std::string(SOURCE_ROOT) + "/assets", work.path() / "assets");
        std::filesystem::create_directory(work.path() / "data");
        writeWholeFile(work.file("data/config.json"), config);

        ChildProcess game({OMBREL_EXECUTABLE}, work.path().string(), ombrelEnvironment(server.display()), "",
                          work.file("stderr.txt"));
        const std::optional<int> status = game.wait(kProgramWaitBound);
        const std::string errors = readWholeFile(work.file("stderr.txt"));
        ASSERT_TRUE(status.has_value()) << "still running: " << config;
        EXPECT_EQ(*status, 1) << config << errors;
        EXPECT_NE(errors.find(row.message), std::string::npos) << config << errors;
        EXPECT_FALSE(hasSanitizerReport(errors)) << config << errors;
        EXPECT_EQ(readWholeFile(work.file("data/config.json")), config);
    }
}
