// Scenarios nested past the JSON library's stack limit, and the order in which
// a scenario deletes its assets. The defaults need the GL context, FreeType,
// OpenAL (Soft's null backend) and the engine's placeholder files.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/json.h>

#include "content/Asset.h"
#include "content/AssetTexture.h"
#include "content/Scenario.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// An asset that notes its id when it is deleted.
class RecordingAsset : public Asset {
public:
    explicit RecordingAsset(std::vector<std::string>& deleted) : Asset(Json::Value()), deleted_(deleted) {}
    ~RecordingAsset() override { deleted_.push_back(id); }

private:
    std::vector<std::string>& deleted_;
};

class ScenarioDepthAndTeardown : public GlTest {
protected:
    TempDir dir;
    std::unique_ptr<WorkingDirectory> workingDirectory;

    void SetUp() override {
        GlTest::SetUp();
        setenv("ALSOFT_DRIVERS", "null", 1);
        unsetenv("ALSOFT_CONF");
        errorsAreFatal = false;
        ASSERT_EQ(FT_Init_FreeType(&freeTypeLibrary), 0);
        fs::create_directories(dir.path() / "assets");
        fs::create_directory_symlink(fs::path(SOURCE_ROOT) / "assets" / "engine basics",
                                     dir.path() / "assets" / "engine basics");
        workingDirectory = std::make_unique<WorkingDirectory>(dir.path());
    }

    void TearDown() override {
        workingDirectory.reset();
        FT_Done_FreeType(freeTypeLibrary);
        freeTypeLibrary = nullptr;
        closeOpenAL();
    }
};
}  // namespace

// Past the stack limit (1000) the library throws from its parse; that is a
// document that does not parse, whatever the nesting is made of.
TEST_F(ScenarioDepthAndTeardown, NestingPastTheLimitIsAParseFailure) {
    std::string deepObjects;
    for (int i = 0; i < 2000; ++i) deepObjects += "{\"characters\": ";
    deepObjects += "[]" + std::string(2000, '}');
    const std::string documents[] = {
        std::string(5000, '[') + std::string(5000, ']'),
        R"({"characters": [{"id": "a"}], "assets": )" + std::string(1001, '[') + std::string(1001, ']') + "}",
        deepObjects,
    };
    for (const std::string& document : documents) {
        writeWholeFile("scenario.json", document);
        LogCapture log;
        Scenario scenario("scenario.json");
        ASSERT_EQ(log.count(LogLevel::Error), 1) << document.substr(0, 40);
        std::string entry;
        for (const auto& e : log.entries) {
            if (e.first == LogLevel::Error) entry = e.second;
        }
        EXPECT_EQ(entry.rfind("JSON parse failed: ", 0), 0u) << entry;
        EXPECT_GT(entry.size(), std::string("JSON parse failed: ").size());
        EXPECT_EQ(log.count(LogLevel::Warning), 4) << "the four placeholder warnings";
        EXPECT_TRUE(scenario.characters.empty());
        EXPECT_TRUE(scenario.conversations.empty());
        EXPECT_TRUE(scenario.assets.empty());
        ASSERT_NE(scenario.defaultTexture, nullptr);
        EXPECT_NE(scenario.defaultTexture->texture, nullptr);
    }
}

// The assets go in the order of their ids. Their addresses are made to run the
// other way, so an order by address cannot pass for it.
TEST_F(ScenarioDepthAndTeardown, AssetsAreDeletedInIdOrder) {
    writeWholeFile("scenario.json", "{}");
    auto scenario = std::make_unique<Scenario>("scenario.json");
    std::vector<std::string> deleted;
    std::vector<RecordingAsset*> made;
    for (int i = 0; i < 6; ++i) made.push_back(new RecordingAsset(deleted));
    std::sort(made.begin(), made.end(), std::greater<>());
    const std::vector<std::string> ids = {"alpha", "beta", "delta", "epsilon", "gamma", "zeta"};
    for (std::size_t i = 0; i < made.size(); ++i) {
        made[i]->id = ids[i];
        scenario->assets[ids[i]] = made[i];
    }
    scenario.reset();
    EXPECT_EQ(deleted, ids);
}
