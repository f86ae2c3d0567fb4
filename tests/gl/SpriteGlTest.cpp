/*
 * Exercises Sprite's texture sampling, UV setting and sprite-sheet animation against a live GL
 * context, then renders sprites and reads back pixels. The SpriteGl fixture builds textures that
 * are never loaded but carry a chosen size, or real ones decoded from a PNG written into a
 * temporary folder. Several tests adjust and read texture reference counts by hand to check who
 * holds each texture. SpriteFrameGl adds a scene with an orthographic camera and a textured
 * shader, places sprites in it, draws a frame and probes the framebuffer for the expected colours.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/SpriteSheetAnimation.h"
#include "core/Step.h"
#include "render/MeshInterface.h"
#include "render/Sprite.h"
#include "render/SpriteSheet.h"
#include "render/Texture.h"
#include "render/TextureSampler.h"
#include "support/GlContext.h"
#include "support/GpuTestHelpers.h"
#include "support/LogCapture.h"
#include "support/SceneTestHelpers.h"
#include "support/TempDir.h"

namespace {
class SpriteGl : public GlTest {
protected:
    TempDir dir;

    void SetUp() override {
        GlTest::SetUp();
        // Cleared because several tests provoke logged errors on purpose, such as duplicate or
        // missing animation names, and then inspect them through LogCapture.
        errorsAreFatal = false;
    }

    // A texture that is never loaded, with a size of the test's choosing.
    static Texture* sizedTexture(int width, int height) {
        // Only the size matters for sampler and sheet arithmetic, so the test fills in width and
        // height itself instead of decoding a file.
        auto* texture = new Texture("none.png", false, true, false);
        texture->width = width;
        texture->height = height;
        return texture;
    }

    // A loaded texture from a PNG written into the test's folder.
    Texture* pictureTexture(int width, int height, const std::vector<std::uint8_t>& rgb) {
        // Every call writes to the same file name, so a second picture in one test would replace
        // the first on disk.
        writePng(dir.file("picture.png"), width, height, 3, rgb);
        auto* texture = new Texture(dir.file("picture.png"), false, true, false);
        texture->load();
        return texture;
    }

    // Checks only the texture coordinates; positions are compared separately where a test needs
    // them.
    static void expectVertex(const Vertex& vertex, float u, float v) {
        EXPECT_FLOAT_EQ(vertex.u, u);
        EXPECT_FLOAT_EQ(vertex.v, v);
    }

    static Step stepOf(double deltaTime) {
        Step step;
        step.deltaTime = deltaTime;
        return step;
    }
};

// Both texture coordinates and quad size are divided by the texture's larger side. In the second
// row, a 128 x 64 texture with u 32, v 16, w 64 and h 32 gives vertex 0 u 32/128 = 0.25 and v
// 16/128 = 0.125, and vertex 2 u 96/128 = 0.75 and v 48/128 = 0.375. The quad gets a half-width of
// 64/128/2 = 0.25 and a half-height of 32/128/2 = 0.125.
TEST_F(SpriteGl, TextureSamplerSetsCoordinatesAndSizeOverTheLargerSide) {
    struct Row {
        int textureWidth;
        int textureHeight;
        float u, v, w, h;
        // Vertex 0 u, v, x, y and vertex 2 u, v, x, y.
        float expected[8];
    };
    const std::vector<Row> rows = {
        {64, 64, 16, 0, 16, 32, {0.25f, 0.0f, -0.125f, 0.25f, 0.5f, 0.5f, 0.125f, -0.25f}},
        {128, 64, 32, 16, 64, 32, {0.25f, 0.125f, -0.25f, 0.125f, 0.75f, 0.375f, 0.25f, -0.125f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.textureWidth << " x " << row.textureHeight);
        Sprite sprite(nullptr);
        Texture* texture = sizedTexture(row.textureWidth, row.textureHeight);
        auto* sampler = new TextureSampler(texture, row.w, row.h, row.u, row.v);
        // Cleared first so the check below proves that setTextureSampler marks the mesh dirty.
        sprite.mesh->dirty = false;
        sprite.setTextureSampler(sampler);
        EXPECT_TRUE(sprite.mesh->dirty);
        ASSERT_EQ(sprite.mesh->textures, std::vector<Texture*>{texture});
        // One reference comes from the sampler, since a new sampler brings a fresh texture to 1
        // (see SamplerCountsAndLoadsItsTexture). The other comes from the sprite's mesh taking the
        // texture as texture zero.
        EXPECT_EQ(texture->referenceCount, 2);
        const Vertex& first = sprite.mesh->vertices.at(0);
        const Vertex& third = sprite.mesh->vertices.at(2);
        expectVertex(first, row.expected[0], row.expected[1]);
        EXPECT_FLOAT_EQ(first.x, row.expected[2]);
        EXPECT_FLOAT_EQ(first.y, row.expected[3]);
        expectVertex(third, row.expected[4], row.expected[5]);
        EXPECT_FLOAT_EQ(third.x, row.expected[6]);
        EXPECT_FLOAT_EQ(third.y, row.expected[7]);
        // Drops only the test's hold on the sampler; the sprite keeps its own.
        sampler->release();
    }
}

TEST_F(SpriteGl, SecondSamplerReplacesTextureZeroAndReleasesTheFirst) {
    Sprite sprite(nullptr);
    Texture* first = sizedTexture(8, 8);
    Texture* second = sizedTexture(8, 8);
    // An extra reference held by the test lets the first texture outlive its removal from the
    // mesh, so its count can still be read at the end.
    ++first->referenceCount;
    auto* a = new TextureSampler(first, 8, 8, 0, 0);
    auto* b = new TextureSampler(second, 8, 8, 0, 0);
    sprite.setTextureSampler(a);
    sprite.setTextureSampler(b);
    EXPECT_EQ(sprite.mesh->textures, std::vector<Texture*>{second});
    EXPECT_EQ(first->referenceCount, 2) << "the test's and the sampler's";
    a->release();
    b->release();
    // Gives back the extra reference taken above.
    first->release();
}

// The rectangle spans u 0.25 to 0.5 and v 0.5 to 1.0, and vertices 0 and 1 get the larger v. The
// dirty flag stays false, so setUvs alone does not mark the mesh, and vertex 0 keeps its x of
// -0.5.
TEST_F(SpriteGl, SetUvsPutsTheLargerVOnTheTopVertices) {
    Sprite sprite(nullptr);
    sprite.mesh->dirty = false;
    sprite.setUvs(vesk::Rectangle(0.25f, 0.5f, 0.25f, 0.5f));
    expectVertex(sprite.mesh->vertices[0], 0.25f, 1.0f);
    expectVertex(sprite.mesh->vertices[1], 0.5f, 1.0f);
    expectVertex(sprite.mesh->vertices[2], 0.5f, 0.5f);
    expectVertex(sprite.mesh->vertices[3], 0.25f, 0.5f);
    EXPECT_FALSE(sprite.mesh->dirty);
    EXPECT_FLOAT_EQ(sprite.mesh->vertices[0].x, -0.5f) << "positions stay";
}

TEST_F(SpriteGl, AnimationNamesAreUniqueAndMissingOnesKeepTheCurrent) {
    LogCapture log;
    SpriteSheet sheet(sizedTexture(64, 16));
    // Frames 0 through 3 inclusive make four. Each frame is 16 x 16 on a 64 x 16 texture, so frame
    // 1 starts at u 16/64 = 0.25, with width 0.25 and height 16/16 = 1.
    sheet.addAnimationFromFrames(0, 3, 16, 16, 0.5f, "RUN");
    SpriteSheetAnimation* run = sheet.animations.at("RUN");
    ASSERT_EQ(run->frames.size(), 4u);
    EXPECT_FLOAT_EQ(run->frames[1].x, 0.25f);
    EXPECT_FLOAT_EQ(run->frames[1].width, 0.25f);
    EXPECT_FLOAT_EQ(run->frames[1].height, 1.0f);

    auto* second = new SpriteSheetAnimation(1.0f);
    // The refused animation stays the caller's to free, hence the delete below.
    EXPECT_FALSE(sheet.addAnimation(second, "RUN"));
    delete second;
    sheet.addAnimationFromFrames(0, 1, 16, 16, 0.5f, "RUN");
    // One error comes from addAnimation and one from addAnimationFromFrames; neither call replaces
    // the first RUN.
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_TRUE(log.has(LogLevel::Error, "Animation with name \"RUN\" already exists; not added."));
    EXPECT_EQ(sheet.animations.size(), 1u);
    EXPECT_EQ(sheet.animations.at("RUN"), run);

    Sprite sprite(nullptr);
    sprite.setSpriteSheet(&sheet, "RUN");
    EXPECT_EQ(sprite.currentAnimation, run);
    sprite.playAnimation("JUMP");
    EXPECT_EQ(sprite.currentAnimation, run);
    EXPECT_TRUE(log.has(LogLevel::Error, "Animation with name \"JUMP\" does not exist."));

    // Without a sheet nothing is found and nothing is animated.
    sprite.setSpriteSheet(nullptr, "RUN");
    EXPECT_TRUE(log.has(LogLevel::Error, "Animation with name \"RUN\" does not exist."));
    Step step = stepOf(0.75);
    // A 0.75 s step would pass RUN's 0.5 s frame time, so a frame still at 0 shows that nothing
    // was animated without a sheet.
    sprite.update(&step);
    EXPECT_EQ(run->currentFrame, 0u);
    EXPECT_TRUE(sprite.mesh->textures.empty());
}

TEST_F(SpriteGl, AnimatedUpdateLeavesOnlyTheSheetTextureAndADisabledOneNothing) {
    Texture* sheetTexture = sizedTexture(64, 16);
    SpriteSheet sheet(sheetTexture);
    sheet.addAnimationFromFrames(0, 3, 16, 16, 0.5f, "RUN");
    Sprite sprite(nullptr);
    Texture* a = sizedTexture(4, 4);
    Texture* b = sizedTexture(4, 4);
    for (Texture* texture : {a, b}) {
        // Two references each stand for the mesh's hold plus one the test keeps. Once the update
        // drops the mesh's hold they sit at 1, and the releases at the end free them.
        texture->referenceCount = 2;
        sprite.mesh->textures.push_back(texture);
    }
    sprite.setSpriteSheet(&sheet, "RUN");

    // With animation disabled, the update leaves the textures, the frame index and the dirty flag
    // alone.
    sprite.animationEnabled = false;
    Step step = stepOf(0.75);
    sprite.mesh->dirty = false;
    sprite.update(&step);
    EXPECT_EQ(sprite.mesh->textures, (std::vector<Texture*>{a, b}));
    EXPECT_EQ(sheet.animations.at("RUN")->currentFrame, 0u);
    EXPECT_FALSE(sprite.mesh->dirty);

    sprite.animationEnabled = true;
    // 0.75 s against a 0.5 s frame time moves RUN to frame 1. The update replaces both textures
    // with the sheet's, releases each old one once and marks the mesh dirty.
    sprite.update(&step);
    EXPECT_EQ(sprite.mesh->textures, std::vector<Texture*>{sheetTexture});
    EXPECT_EQ(a->referenceCount, 1);
    EXPECT_EQ(b->referenceCount, 1);
    EXPECT_EQ(sheetTexture->referenceCount, 2);
    EXPECT_TRUE(sprite.mesh->dirty);
    // Frame 1 of the 64 x 16 grid: u from 0.25 to 0.5, v from 0 to 1.
    expectVertex(sprite.mesh->vertices[0], 0.25f, 1.0f);
    expectVertex(sprite.mesh->vertices[2], 0.5f, 0.0f);
    a->release();
    b->release();
}

// The window shows one world unit per pixel, origin at its centre.
class SpriteFrameGl : public SpriteGl {
protected:
    // Made once the context exists.
    std::unique_ptr<SceneGame> run;
    ComponentShaderBase* shader = nullptr;

    void SetUp() override {
        SpriteGl::SetUp();
        run = std::make_unique<SceneGame>();
        shader = makeTexturedShader();
        run->scene->useOrthographicCamera(-160, 160, -120, 120);
    }

    Sprite* placeSprite(float size) {
        auto* sprite = new Sprite(shader);
        // Nearest filtering keeps each texel a flat block, so probes near region edges see exact
        // colours rather than blends.
        sprite->mesh->magFilter = GL_NEAREST;
        sprite->mesh->minFilter = GL_NEAREST;
        // Scaled by size in x and y, so the sprite's quad coordinates are multiplied by size to
        // give pixels.
        run->scene->place(sprite, {0, 0, 0}, {size, size, 1});
        return sprite;
    }
};

TEST_F(SpriteFrameGl, SpriteShowsOneRegionOfItsTextureUpright) {
    const std::vector<std::uint8_t> red = {255, 0, 0};
    const std::vector<std::uint8_t> green = {0, 255, 0};
    const std::vector<std::uint8_t> cyan = {0, 255, 255};
    // 4 x 4 texels, red but for the top-right 2 x 2 region: its first row
    // green, its second cyan.
    std::vector<std::uint8_t> rgb;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Columns 0 and 1, and rows 2 and 3, are red. The rest, columns 2 and 3 of rows 0 and
            // 1, is green in row 0 and cyan in row 1.
            const auto& colour = column < 2 || row > 1 ? red : (row == 0 ? green : cyan);
            rgb.insert(rgb.end(), colour.begin(), colour.end());
        }
    }
    Texture* texture = pictureTexture(4, 4, rgb);
    // Arguments follow (texture, w, h, u, v): a 2 x 2 region starting at column 2, row 0, which is
    // the non-red corner.
    auto* sampler = new TextureSampler(texture, 2, 2, 2, 0);
    // A 2-texel region of a 4-texel texture gives a quad of half-side 0.25. The scale of 200 makes
    // that ±50 pixels: x 110 to 210 and y 70 to 170 around the centre at 160, 120.
    Sprite* sprite = placeSprite(200);
    sprite->setTextureSampler(sampler);
    // The sprite took its own reference, so the test lets go of the sampler straight away.
    sampler->release();

    run->frame(&frameStep);
    // The region is half the texture's side: 100 pixels around the centre.
    struct Probe {
        int x, y;
        std::vector<int> colour;
    };
    // Green near the top and cyan near the bottom show the region's first row drawn uppermost. The
    // probes at x 108 and 212 and at y 172 lie just outside the quad and see the background
    // colour.
    const std::vector<Probe> probes = {
        {160, 165, {0, 255, 0, 255}}, {112, 168, {0, 255, 0, 255}}, {208, 125, {0, 255, 0, 255}},
        {160, 75, {0, 255, 255, 255}}, {112, 72, {0, 255, 255, 255}}, {208, 115, {0, 255, 255, 255}},
        {160, 172, {0, 0, 255, 255}}, {108, 120, {0, 0, 255, 255}}, {212, 120, {0, 0, 255, 255}},
    };
    for (const Probe& probe : probes) {
        EXPECT_TRUE(pixelNear(readPixel(probe.x, probe.y), probe.colour)) << probe.x << ", " << probe.y;
    }
}

TEST_F(SpriteFrameGl, SheetAnimationStepsFramesWithTheFrameTime) {
    // One row of four texels: red, green, blue, white; one frame each.
    Texture* texture = pictureTexture(4, 1, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
    SpriteSheet sheet(texture);
    // Four frames of 1 x 1 texel, one per colour, each lasting 0.5 s.
    sheet.addAnimationFromFrames(0, 3, 1, 1, 0.5f, "CYCLE");
    Sprite* sprite = placeSprite(100);
    sprite->setSpriteSheet(&sheet, "CYCLE");

    // 0.375 s per frame against 0.5 s per sprite frame: the frame advances
    // whenever the time within it passes 0.5 s.
    const std::vector<std::vector<int>> shown = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}, {255, 255, 255, 255},
        {255, 0, 0, 255},
    };
    // Traced with carry-over from one frame to the next: 0.375 stays red. 0.75 passes 0.5, giving
    // green with 0.25 left. 0.625 gives blue with 0.125 left. Exactly 0.5 does not pass, so it is
    // still blue. 0.875 gives white with 0.375 left, and 0.75 wraps to red.
    Step step = stepOf(0.375);
    for (std::size_t frame = 0; frame < shown.size(); ++frame) {
        run->frame(&step);
        EXPECT_TRUE(pixelNear(readPixel(160, 120), shown[frame])) << "frame " << frame;
        EXPECT_TRUE(pixelNear(readPixel(120, 150), shown[frame])) << "frame " << frame;
    }
    // The sprite must go before its sheet.
    run.reset();
}
}  // namespace
