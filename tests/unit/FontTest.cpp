/*
 * Tests Font construction against the global FreeType library, which each test opens in SetUp and
 * closes in TearDown. A missing file logs one error and keeps the requested settings with no face.
 * An installed font opens with glyphs and can be loaded and unloaded.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Engine.h"
#include "render/Font.h"
#include "support/LogCapture.h"

namespace {
class FontTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&freeTypeLibrary), 0); }
    void TearDown() override {
        FT_Done_FreeType(freeTypeLibrary);
        // Nulled after closing so no later test sees a handle to a freed library.
        freeTypeLibrary = nullptr;
    }
};

TEST_F(FontTest, MissingFileIsOneErrorEntryAndKeepsTheSettings) {
    LogCapture log;
    Font font("no/such/font.ttf", 31, true);
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_TRUE(log.has(LogLevel::Error, "Couldn't load font: no/such/font.ttf"));
    EXPECT_EQ(font.face, nullptr);
    // The default line spacing of 1.2 is set even though the face failed to load.
    EXPECT_FLOAT_EQ(font.lineSpacing, 1.2f);
    EXPECT_EQ(font.size, 31);
    EXPECT_TRUE(font.autoRelease);
    EXPECT_EQ(font.referenceCount, 0);
    EXPECT_TRUE(font.glyphs.empty());
    EXPECT_TRUE(font.outlineGlyphs.empty());
}

TEST_F(FontTest, OpensAnInstalledFace) {
    const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The font path depends on the system, so the test is skipped rather than failed when the file
    // is absent.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no system font to open";
    LogCapture log;
    Font font(path, 24, false);
    EXPECT_TRUE(log.entries.empty());
    ASSERT_NE(font.face, nullptr);
    EXPECT_GT(font.face->num_glyphs, 0);
    font.load();
    font.unload();
    EXPECT_FALSE(font.loaded);
}
}  // namespace
