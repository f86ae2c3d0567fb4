/*
 * Drives a game's scene on a real GL context and checks its behaviour: what the scene builds at
 * construction, the GL state its render sets from RenderOptions, how it cleans lights,
 * reference-counted buffers, load and unload, camera projection read back as pixels, the three
 * offscreen passes and the F12 screenshot key. SceneGl makes a fresh SceneGame for each test and
 * holds one extra reference on a textured shader, so every plane made by colouredPlane can share
 * it. ScenePassGl adds an orthographic camera, a centred red plane and a 640 x 480 viewport, then
 * calls the pass methods directly with its own options and stack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/GameRenderOptions.h"
#include "core/Keyboard.h"
#include "core/Step.h"
#include "render/Plane.h"
#include "render/PerspectiveCamera.h"
#include "render/PointLight.h"
#include "render/shader/BlurShader.h"
#include "support/GlContext.h"
#include "support/GpuTestHelpers.h"
#include "support/LogCapture.h"
#include "support/SceneTestHelpers.h"
#include "support/TempDir.h"

namespace {
// Expected read-back colours as RGBA bytes. The probes expect kClear wherever no plane covers the
// pixel.
const std::vector<int> kClear = {0, 0, 255, 255};
const std::vector<int> kRed = {255, 0, 0, 255};
const std::vector<int> kGreen = {0, 255, 0, 255};

class SceneGl : public GlTest {
protected:
    // Owns the game and through it the scene. Deleting it also deletes every placed plane.
    std::unique_ptr<SceneGame> run;
    // Shared by all planes of a test. The extra reference taken in SetUp is what keeps it alive
    // when the last plane lets go.
    ComponentShaderBase* shader = nullptr;

    void SetUp() override {
        GlTest::SetUp();
        run = std::make_unique<SceneGame>();
        shader = makeTexturedShader();
        // Keeps the shader while planes come and go.
        ++shader->referenceCount;
    }

    // The game goes first, so the planes it owns give up their shader references before the
    // fixture drops its own. Rebinding framebuffer 0 means the next test draws to and reads from
    // the default target.
    void TearDown() override {
        run.reset();
        shader->release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    WindowScene& scene() { return *run->scene; }

    // A plane of one colour from (0, 0) to (1, 1) before its Transform.
    Plane* colouredPlane(std::vector<int> colour) {
        // Every vertex gets the same colour. Bytes are scaled to 0..1, so 255 becomes 1.0 and 0
        // becomes 0.0.
        auto* plane = new Plane({-0.5f, -0.5f, 0.0f}, 1.0f);
        for (Vertex& vertex : plane->mesh->vertices) {
            vertex.red = static_cast<float>(colour[0]) / 255.0f;
            vertex.green = static_cast<float>(colour[1]) / 255.0f;
            vertex.blue = static_cast<float>(colour[2]) / 255.0f;
        }
        plane->setShader(shader, true);
        return plane;
    }
};

// A new scene should hold one camera, and it is the active one. That camera sits inside a
// Transform that is the root's only child. The pass shaders are compiled but not yet loaded. The
// pass buffers are already loaded and marked to release themselves.
TEST_F(SceneGl, NewSceneHasOnlyItsDefaultPerspectiveCamera) {
    Scene& s = scene();
    ASSERT_EQ(s.cameras.size(), 1u);
    EXPECT_EQ(s.activeCamera, s.cameras[0]);
    EXPECT_NE(dynamic_cast<PerspectiveCamera*>(s.activeCamera), nullptr);
    ASSERT_EQ(s.childTransform->children.size(), 1u);
    auto* wrapper = dynamic_cast<Transform*>(s.childTransform->children[0]);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_TRUE(wrapper->hasChild(s.activeCamera));
    EXPECT_TRUE(s.lights.empty());
    EXPECT_EQ(s.game, &run->game);

    EXPECT_TRUE(s.depthShader->isCompiled);
    EXPECT_TRUE(s.normalsShader->isCompiled);
    EXPECT_FALSE(s.depthShader->loaded) << "no shader is loaded at construction";
    EXPECT_FALSE(s.normalsShader->loaded);
    EXPECT_EQ(s.blurShader->referenceCount, 1) << "held by the shadow surface";
    for (StandardFrameBuffer* buffer : {s.depthBuffer, s.normalsBuffer, s.shadowBuffer}) {
        EXPECT_TRUE(buffer->loaded);
        EXPECT_TRUE(buffer->autoRelease);
        EXPECT_TRUE(glIsFramebuffer(buffer->frameBufferId));
    }
}

// Each row gives the options and the GL state expected after render. Alpha test ends up matching
// alphaBlending, and depth test matches depthEnabled. Blend is turned on with alpha blending and
// otherwise left as it was. Scissor always ends up on.
TEST_F(SceneGl, RenderSetsStateFromTheOptions) {
    struct Row {
        bool alphaBlending;
        bool depthEnabled;
        bool blendBefore;
        bool alphaTestAfter;
        bool blendAfter;
        bool depthTestAfter;
    };
    const std::vector<Row> rows = {
        {true, true, false, true, true, true},
        {false, true, true, false, true, true},
        {false, false, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "alpha " << row.alphaBlending << " depth " << row.depthEnabled);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_ALPHA_TEST);
        // State is set to the opposite of what the row expects, so a render that changed nothing
        // would fail.
        if (row.blendBefore) glEnable(GL_BLEND); else glDisable(GL_BLEND);
        if (row.depthEnabled) glDisable(GL_DEPTH_TEST); else glEnable(GL_DEPTH_TEST);
        MatrixStack stack;
        RenderOptions options;
        options.alphaBlending = row.alphaBlending;
        options.depthEnabled = row.depthEnabled;
        // Qualified call, so Scene's own render runs rather than any WindowScene override.
        scene().Scene::render(&stack, &options);
        EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
        EXPECT_EQ(glIsEnabled(GL_ALPHA_TEST) == GL_TRUE, row.alphaTestAfter);
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, row.blendAfter);
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, row.depthTestAfter);
        EXPECT_EQ(options.lights, &scene().lights);
        EXPECT_TRUE(stack.matrixStack.empty());
        // Render should leave no model matrices pushed and should copy the active camera's
        // projection into the stack.
        EXPECT_EQ(stack.projectionMatrix, scene().activeCamera->getProjectionMatrix());
    }
}

// A hidden scene must not touch anything. Scissor stays off, the view matrix keeps its marker
// value, options get no light list, and the light stays dirty.
TEST_F(SceneGl, InvisibleSceneLeavesStackStateAndLightsAlone) {
    auto* light = new PointLight({1, 1, 1}, 0.1f, 0.0f, -1.0f);
    scene().place(light, {0, 0, 0});
    scene().lights.push_back(light);
    scene().setVisible(false);
    glDisable(GL_SCISSOR_TEST);
    MatrixStack stack;
    // Twice the identity, a value render would never produce, so any write to the view matrix
    // shows.
    stack.viewMatrix = glm::mat4(2.0f);
    RenderOptions options;
    scene().Scene::render(&stack, &options);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(stack.viewMatrix, glm::mat4(2.0f));
    EXPECT_EQ(options.lights, nullptr);
    EXPECT_TRUE(light->lightDirty);
}

// One frame cleans every light in the list, including one that is not in the graph. The placed
// light records its world position, (1, 2, 3), from its Transform.
TEST_F(SceneGl, EveryListedLightIsCleanAfterRenderDrawnOrNot) {
    auto* placed = new PointLight({1, 1, 1}, 0.1f, 0.0f, -1.0f);
    scene().place(placed, {1, 2, 3});
    // Listed but outside the graph, so never drawn or updated.
    PointLight unplaced({1, 1, 1}, 0.1f, 0.0f, -1.0f);
    scene().lights = {placed, &unplaced};
    run->frame(&frameStep);
    EXPECT_FALSE(placed->lightDirty);
    EXPECT_FALSE(unplaced.lightDirty);
    EXPECT_EQ(placed->lastWorldPos, glm::vec3(1, 2, 3));
    // Emptied so the scene holds no pointer to this stack object when the fixture deletes the
    // game.
    scene().lights.clear();
}

// An extra reference keeps the depth buffer and its GL framebuffer alive after the scene that made
// it is deleted.
TEST_F(SceneGl, DeletingTheSceneKeepsABufferAnotherHolderCounts) {
    StandardFrameBuffer* kept = scene().depthBuffer;
    ++kept->referenceCount;
    run.reset();
    EXPECT_TRUE(kept->loaded);
    EXPECT_TRUE(glIsFramebuffer(kept->frameBufferId));
    // Drops the last reference, now that no scene holds the buffer.
    kept->release();
    // Gives the fixture a game again, as SetUp left it.
    run = std::make_unique<SceneGame>();
}

// Loading the scene should load both pass shaders, the shadow surface, the blur shader and the
// three pass buffers. Unloading should take each of them back down, except the blur shader, which
// is not checked.
TEST_F(SceneGl, LoadAndUnloadTakeEveryPassObjectAlong) {
    scene().load();
    EXPECT_TRUE(scene().loaded);
    EXPECT_TRUE(scene().depthShader->loaded);
    EXPECT_TRUE(scene().normalsShader->loaded);
    EXPECT_TRUE(scene().shadowSurface->loaded);
    EXPECT_TRUE(scene().blurShader->loaded);
    for (StandardFrameBuffer* buffer : {scene().depthBuffer, scene().normalsBuffer, scene().shadowBuffer}) {
        EXPECT_TRUE(buffer->loaded);
        EXPECT_TRUE(glIsFramebuffer(buffer->frameBufferId));
    }
    scene().unload();
    EXPECT_FALSE(scene().loaded);
    EXPECT_FALSE(scene().depthShader->loaded);
    EXPECT_FALSE(scene().normalsShader->loaded);
    EXPECT_FALSE(scene().shadowSurface->loaded);
    EXPECT_FALSE(scene().depthBuffer->loaded);
    EXPECT_FALSE(scene().normalsBuffer->loaded);
    EXPECT_FALSE(scene().shadowBuffer->loaded);
}

TEST_F(SceneGl, OrthographicCameraMapsWorldCornersToViewportCorners) {
    // The game's camera: 128 x 72 units around its position.
    scene().useOrthographicCamera(-64, 64, -36, 36);
    // Red over the top-right quarter of the world, green over the bottom-left.
    scene().place(colouredPlane(kRed), {0, 0, 0}, {64, 36, 1});
    scene().place(colouredPlane(kGreen), {-64, -36, 0}, {64, 36, 1});
    // Probes sit a few pixels either side of the seam at pixel (160, 120), where world (0, 0)
    // lands, and at the picture corners. The two off-diagonal quarters must stay clear.
    run->frame(&frameStep);
    struct Probe {
        int x, y;
        std::vector<int> colour;
    };
    const std::vector<Probe> probes = {
        {319, 239, kRed}, {162, 122, kRed}, {0, 0, kGreen}, {157, 117, kGreen},
        {0, 239, kClear}, {319, 0, kClear}, {157, 122, kClear}, {162, 117, kClear},
    };
    for (const Probe& probe : probes) {
        EXPECT_TRUE(pixelNear(readPixel(probe.x, probe.y), probe.colour)) << probe.x << ", " << probe.y;
    }
}

TEST_F(SceneGl, PerspectiveCameraEasesTowardItsYaw) {
    // Fixed at 1 so every update eases by the same fraction, as the worked angles below assume.
    currentDeltaTimeCorrection = 1.0;
    // A red square 10 units wide, 10 units away along -z: its edges lie
    // 26.57 degrees either side of -z, so 63.43 degrees from +x.
    scene().place(colouredPlane(kRed), {-5, -5, -10}, {10, 10, 1});
    scene().activeCamera->yaw = 90.0f;
    // Each update turns 15 % of what is left of 90 degrees: 61.1 degrees
    // after 7 updates, 65.5 after 8, 89.3 after 30.
    const std::vector<std::pair<int, std::vector<int>>> rows = {{1, kClear}, {7, kClear}, {8, kRed}, {30, kRed}};
    int done = 0;
    for (const auto& row : rows) {
        // done is shared by every row, so updates add up: reaching row 7 runs 6 more frames after
        // row 1.
        for (; done < row.first; ++done) run->frame(&frameStep);
        EXPECT_TRUE(pixelNear(readPixel(160, 120), row.second)) << "after " << row.first << " updates";
    }
}

// The orthographic bounds match a 320 x 240 picture, so one unit is one pixel. The left plane
// spans x -100..-60, which is pixels 60..100, and the right one spans pixels 220..260. Probes at
// 80 and 240 land inside each plane, and 160 lands between them.
TEST_F(SceneGl, TwoEntitiesSharingAShaderEachDrawWithTheirOwnMatrices) {
    scene().useOrthographicCamera(-160, 160, -120, 120);
    Plane* left = colouredPlane(kRed);
    Plane* right = colouredPlane(kGreen);
    scene().place(left, {-100, -20, 0}, {40, 40, 1});
    scene().place(right, {60, -20, 0}, {40, 40, 1});
    // One reference belongs to the fixture and one to each plane.
    EXPECT_EQ(shader->referenceCount, 3);
    run->frame(&frameStep);
    EXPECT_TRUE(pixelNear(readPixel(80, 120), kRed));
    EXPECT_TRUE(pixelNear(readPixel(240, 120), kGreen));
    EXPECT_TRUE(pixelNear(readPixel(160, 120), kClear));

    // Taking one away leaves the shader to the other.
    left->firstParent()->setVisible(false);
    run->frame(&frameStep);
    EXPECT_TRUE(pixelNear(readPixel(80, 120), kClear));
    EXPECT_TRUE(pixelNear(readPixel(240, 120), kGreen));
}

class ScenePassGl : public SceneGl {
protected:
    GameRenderOptions options;
    MatrixStack stack;

    void SetUp() override {
        SceneGl::SetUp();
        scene().useOrthographicCamera(-160, 160, -120, 120);
        // A plane over the middle of the picture, in front of the camera.
        scene().place(colouredPlane(kRed), {-40, -40, 10}, {80, 80, 1});
        run->game.setViewport(0, 0, 640, 480);
        // The pass buffers are never cleared by the passes.
        options.depthEnabled = false;
    }

    // Binds the buffer, reads, then rebinds 0, so the pass methods find the default target bound
    // as before.
    static std::vector<std::uint8_t> pixelOf(StandardFrameBuffer* buffer, int x, int y) {
        glBindFramebuffer(GL_FRAMEBUFFER, buffer->frameBufferId);
        std::vector<std::uint8_t> pixel = readPixel(x, y);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixel;
    }

    // Scissor is switched off because render turns it on, and glClear would then clear only the
    // scissor box.
    static void clearTo(StandardFrameBuffer* buffer, float red, float green, float blue) {
        glBindFramebuffer(GL_FRAMEBUFFER, buffer->frameBufferId);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(red, green, blue, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

// The depth pass must restore the caller's override shader and framebuffer binding, size its
// buffer to the viewport and load its shader.
TEST_F(ScenePassGl, DepthPassFitsItsBufferOnceAndDrawsDepthAsGrey) {
    Shader marker(true);
    options.overrideShader = &marker;
    scene().renderDepth(&stack, &options);
    EXPECT_EQ(options.overrideShader, &marker);
    EXPECT_EQ(boundInteger(GL_FRAMEBUFFER_BINDING), 0);
    EXPECT_EQ(scene().depthBuffer->width, 640u);
    EXPECT_EQ(scene().depthBuffer->height, 480u);
    EXPECT_TRUE(scene().depthShader->loaded);

    // A second pass at the same viewport keeps the buffer and its picture.
    clearTo(scene().depthBuffer, 1.0f, 0.0f, 1.0f);
    scene().renderDepth(&stack, &options);
    // Under an orthographic camera every fragment has w = 1: white.
    EXPECT_TRUE(pixelNear(pixelOf(scene().depthBuffer, 320, 240), {255, 255, 255, 255}));
    EXPECT_TRUE(pixelNear(pixelOf(scene().depthBuffer, 10, 10), {255, 0, 255, 255}));
    EXPECT_TRUE(pixelNear(pixelOf(scene().depthBuffer, 630, 470), {255, 0, 255, 255}));
}

// The normals pass should size its buffer to the viewport and leave overrideShader null
// afterwards.
TEST_F(ScenePassGl, NormalsPassDrawsTheNormalAsColour) {
    scene().renderNormals(&stack, &options);
    EXPECT_EQ(scene().normalsBuffer->width, 640u);
    EXPECT_EQ(options.overrideShader, nullptr);
    // Normal (0, 0, 1) mapped to (0.5, 0.5, 1), times the white output.
    EXPECT_TRUE(pixelNear(pixelOf(scene().normalsBuffer, 320, 240), {128, 128, 255, 255}));
}

// The shadow pass should publish its buffer's first channel as the shadow map texture, reset the
// override shader, size the buffer to the viewport and unbind its framebuffer.
TEST_F(ScenePassGl, ShadowPassBlursTheDepthIntoTheShadowMap) {
    scene().depthBuffer->resize(640, 480);
    clearTo(scene().depthBuffer, 0.0f, 0.0f, 0.0f);
    scene().renderShadows(&stack, &options);
    EXPECT_EQ(options.shadowMapTextureId, scene().shadowBuffer->channels.at(0).id);
    EXPECT_EQ(options.overrideShader, nullptr);
    EXPECT_EQ(scene().shadowBuffer->width, 640u);
    EXPECT_EQ(boundInteger(GL_FRAMEBUFFER_BINDING), 0);
    // Deep inside the white square the 9 x 9 average is white; far outside
    // it, black.
    EXPECT_TRUE(pixelNear(pixelOf(scene().shadowBuffer, 320, 240), {255, 255, 255, 255}));
    EXPECT_TRUE(pixelNear(pixelOf(scene().shadowBuffer, 20, 20), {0, 0, 0, 255}));
}

// Each fresh F12 press during an update saves one screenshot. Holding the key through later frames
// adds none.
TEST_F(SceneGl, F12SavesOneScreenshotPerPress) {
    TempDir dir;
    // The folder must exist; with it missing, saveScreenshot logs an error and writes nothing.
    std::filesystem::create_directories(dir.path() / "data/screenshots");
    // Screenshot paths are relative, so switching into the temporary directory keeps the files
    // there.
    WorkingDirectory inDir(dir.path());
    LogCapture log;
    Keyboard* keyboard = Keyboard::getInstance();
    auto saves = [&] {
        int count = 0;
        // Counts entries whose text starts with "Screenshot"; rfind at position 0 tests for a
        // prefix.
        for (const auto& entry : log.entries) count += entry.second.rfind("Screenshot", 0) == 0 ? 1 : 0;
        return count;
    };
    // Pressed in the first frame, held through the next two, pressed again.
    const std::vector<std::pair<bool, int>> frames = {{true, 1}, {false, 1}, {false, 1}, {true, 2}};
    for (const auto& frame : frames) {
        if (frame.first) {
            // Up, clear and down make a new down edge even though the key is still down from an
            // earlier press.
            keyboard->keyUpListener(GLFW_KEY_F12);
            keyboard->clearFrameEdges();
            keyboard->keyDownListener(GLFW_KEY_F12);
        }
        scene().update(&frameStep);
        // Clearing the edges after each update makes later frames see F12 as held, not newly
        // pressed.
        keyboard->clearFrameEdges();
        EXPECT_EQ(saves(), frame.second);
    }
    // Keyboard is a singleton, so the key is released here to keep F12 from staying held into
    // later tests.
    keyboard->keyUpListener(GLFW_KEY_F12);
    keyboard->clearFrameEdges();
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_FALSE(std::filesystem::is_empty(dir.path() / "data/screenshots"));
}
}  // namespace
