/*
 * Drives the game's scene, MY_Scene, through MY_Game one frame at a time. The suite loads the
 * game's scenario once, with the source tree as the working directory. Each test builds a new
 * MY_Game and tests its current scene. A frame updates and draws the game at a fixed step of 1/60
 * s, then clears the keyboard's frame edges. The Keyboard singleton and the window's close flag
 * are shared by all tests, so they are reset before and after each test. Key presses go through
 * the keyboard's listener, so they count as new presses in the next frame only.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/AssetTexture.h"
#include "content/Scenario.h"
#include "core/Engine.h"
#include "core/Keyboard.h"
#include "core/ResourceRegistry.h"
#include "core/SpriteSheetAnimation.h"
#include "core/Step.h"
#include "core/Transform.h"
#include "game/Flag.h"
#include "game/GameResources.h"
#include "game/MY_Game.h"
#include "game/MY_Scene.h"
#include "physics/Box2DSprite.h"
#include "render/MeshInterface.h"
#include "render/OrthographicCamera.h"
#include "render/Plane.h"
#include "render/PointLight.h"
#include "render/SpriteSheet.h"
#include "render/StandardFrameBuffer.h"
#include "support/GlContext.h"
#include "support/TempDir.h"
#include "ui/NodeUI.h"

namespace {
// One frame at 60 frames per second, used both as the target duration and as the time step.
constexpr float kFrame = 1.0f / 60.0f;

class OmbrelSceneGl : public GlTest {
protected:
    // Keeps the source tree as the working directory for the whole suite so asset paths resolve.
    // It is reset last, after the resources are freed.
    static std::unique_ptr<WorkingDirectory> inSources;

    // The game's own scenario, built once: it uploads every picture.
    static void SetUpTestSuite() {
        ASSERT_TRUE(ensureGlContext());
        inSources = std::make_unique<WorkingDirectory>(SOURCE_ROOT);
        GameResources::init();
    }

    static void TearDownTestSuite() {
        // The scenario and registry are torn down and OpenAL closed before the old working
        // directory comes back.
        delete GameResources::scenario;
        GameResources::scenario = nullptr;
        ResourceRegistry::resources.clear();
        closeOpenAL();
        inSources.reset();
    }

    std::unique_ptr<MY_Game> game;
    MY_Scene* scene = nullptr;
    Keyboard* keyboard = Keyboard::getInstance();

    void SetUp() override {
        GlTest::SetUp();
        // Keys are cleared before the game is built, so its first update sees nothing held.
        releaseAll();
        frameStep.targetFrameDuration = kFrame;
        frameStep.deltaTime = kFrame;
        // The restart tests turn this clock into a scene key, so each test starts from the same
        // time.
        frameStep.time = 1.0;
        game = std::make_unique<MY_Game>();
        // The current scene is taken to be a MY_Scene without a check.
        scene = static_cast<MY_Scene*>(game->currentScene);
    }

    void TearDown() override {
        game.reset();
        releaseAll();
        // The Escape and Z tests ask the window to close, and the window is shared by later tests.
        glfwSetWindowShouldClose(mainWindow, GLFW_FALSE);
    }

    void releaseAll() {
        keyboard->keysDown.clear();
        keyboard->clearFrameEdges();
    }

    // The key goes down in this frame (and stays down until released).
    void pressKey(int key) { keyboard->keyDownListener(key); }
    // Unlike pressKey, this puts the key straight into the held set with no press edge, so checks
    // for a fresh press do not fire.
    void holdKey(int key) { keyboard->keysDown.emplace(key, key); }

    // One frame of the main loop without its clock and event poll.
    void frame() {
        game->update(&frameStep);
        game->draw();
        // Clearing the edges after the frame means a press counts as new only in the frame after
        // pressKey.
        keyboard->clearFrameEdges();
    }

    SpriteSheetAnimation* dudeAnimation(const std::string& name) {
        // The call to at() throws for an animation name the sheet lacks.
        return scene->dude->spriteSheet->animations.at(name);
    }

    // Puts the dude's body (and its Transform) at x on the ground.
    void placeDude(float x) { scene->dude->setTranslationPhysical(x, 8.0f, 0.0f); }

    Texture* texture(const char* id) { return GameResources::scenario->getTexture(id)->texture; }
};

std::unique_ptr<WorkingDirectory> OmbrelSceneGl::inSources;

std::vector<b2Fixture*> fixturesOf(b2Body* body) {
    std::vector<b2Fixture*> fixtures;
    // Walks Box2D's linked list of fixtures, in list order.
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) fixtures.push_back(f);
    return fixtures;
}
}  // namespace

TEST_F(OmbrelSceneGl, FirstSceneIsBuiltForARunUnderTheKeyTest) {
    EXPECT_EQ(game->currentSceneKey, "test");
    ASSERT_EQ(game->scenes.size(), 1u);
    EXPECT_EQ(scene->game, game.get());

    ASSERT_EQ(scene->cameras.size(), 1u);
    EXPECT_EQ(scene->cameras[0], scene->camera);
    EXPECT_EQ(scene->activeCamera, scene->camera);
    ASSERT_EQ(scene->lights.size(), 1u);
    EXPECT_EQ(scene->lights[0], scene->light);
    EXPECT_EQ(scene->level, 1);
    EXPECT_FALSE(scene->running);
    EXPECT_FALSE(scene->gameOver);
    EXPECT_FALSE(scene->dudeLowered);

    // The flag starts 200 units to the right of the dude, at the same height.
    EXPECT_EQ(scene->dude->body->GetPosition(), b2Vec2(0.0f, 8.0f));
    EXPECT_EQ(scene->dude->currentAnimation, dudeAnimation("IDLE_1"));
    EXPECT_EQ(scene->flag->body->GetPosition(), b2Vec2(200.0f, 8.0f));
    // The ground strip is 200 units high: its top is the ground line.
    EXPECT_EQ(scene->ground->body->GetPosition(), b2Vec2(0.0f, -100.0f));
    EXPECT_EQ(scene->ground->childTransform->translationVector.z, 5.0f);
    // The light hangs 8 below and 10 in front of the dude's centre.
    EXPECT_EQ(scene->light->firstParent()->translationVector, glm::vec3(0.0f, -8.0f, 10.0f));
    EXPECT_EQ(scene->light->ambientCoefficient, 0.0f);

    // The overlay shows "INTRO".
    ASSERT_EQ(scene->overlay->background->mesh->textures.size(), 1u);
    EXPECT_EQ(scene->overlay->background->mesh->textures[0], texture("INTRO"));
}

TEST_F(OmbrelSceneGl, DudeSheetHoldsAnIdleAndARunAnimationPerLevel) {
    SpriteSheet* sheet = scene->dude->spriteSheet;
    // 22 is an idle and a run animation for each of 11 levels. This matches the sheet's 176 texels
    // divided by 16 per row.
    EXPECT_EQ(sheet->animations.size(), 22u);
    // 64 x 176 texels: four cells of 16 to a row, one row per level.
    const float u = 16.0f / 64.0f;
    const float v = 16.0f / 176.0f;
    SpriteSheetAnimation* idle = dudeAnimation("IDLE_3");
    ASSERT_EQ(idle->frames.size(), 1u);
    EXPECT_FLOAT_EQ(idle->frames[0].x, 0.0f);
    // Level n uses row n - 1, so IDLE_3 starts two rows down.
    EXPECT_FLOAT_EQ(idle->frames[0].y, 2 * v);
    EXPECT_EQ(idle->secondsPerFrame, 1.0f);

    struct Pace {
        const char* name;
        float secondsPerFrame;
    };
    // The paces mirror around level 6, the fastest: levels 1 and 11 share one pace, and so do
    // levels 3 and 9.
    for (const Pace& pace : {Pace{"RUN_1", 0.2486f}, Pace{"RUN_3", 0.2032f}, Pace{"RUN_6", 0.135f},
                             Pace{"RUN_9", 0.2032f}, Pace{"RUN_11", 0.2486f}}) {
        EXPECT_NEAR(dudeAnimation(pace.name)->secondsPerFrame, pace.secondsPerFrame, 0.0001f) << pace.name;
    }
    SpriteSheetAnimation* run = dudeAnimation("RUN_3");
    ASSERT_EQ(run->frames.size(), 4u);
    for (unsigned i = 0; i < 4; ++i) {
        // The four run frames start at x = 0, 0.25, 0.5 and 0.75.
        EXPECT_FLOAT_EQ(run->frames[i].x, i * u) << i;
        EXPECT_FLOAT_EQ(run->frames[i].y, 2 * v) << i;
    }
}

TEST_F(OmbrelSceneGl, FlagIsAStaticSensorAndSolidBoxWavingFourFrames) {
    Flag* flag = scene->flag;
    EXPECT_EQ(flag->body->GetType(), b2_staticBody);
    const std::vector<b2Fixture*> fixtures = fixturesOf(flag->body);
    ASSERT_EQ(fixtures.size(), 2u);
    int sensors = 0;
    for (b2Fixture* fixture : fixtures) {
        sensors += fixture->IsSensor() ? 1 : 0;
        const auto* box = static_cast<const b2PolygonShape*>(fixture->GetShape());
        // Box2D's box polygon puts its (hx, hy) corner at index 2. Both fixtures are therefore 16
        // x 16 boxes centred on the body.
        EXPECT_EQ(box->m_vertices[2], b2Vec2(8.0f, 8.0f));
    }
    EXPECT_EQ(sensors, 1);

    SpriteSheetAnimation* wave = flag->spriteSheet->animations.at("IDLE");
    EXPECT_EQ(flag->currentAnimation, wave);
    ASSERT_EQ(wave->frames.size(), 4u);
    EXPECT_EQ(wave->secondsPerFrame, 1.0f);
    // The fourth frame starts three quarters of the way across its row.
    EXPECT_FLOAT_EQ(wave->frames[3].x, 0.75f);
}

TEST_F(OmbrelSceneGl, UpdateSizesTheUiToTenPixelsPerUnitAndTheCameraAThirdIn) {
    frame();
    // The test window is 320 x 240.
    EXPECT_EQ(scene->uiLayer.camera.right, 32.0f);
    EXPECT_EQ(scene->uiLayer.camera.top, 24.0f);
    // The 32 unit wide view puts a third of its width, 32 / 3, to the left of the camera. Likewise
    // 8 of its 24 unit height lies below the camera.
    EXPECT_NEAR(scene->camera->left, -32.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(scene->camera->right, 64.0f / 3.0f, 1e-5f);
    EXPECT_EQ(scene->camera->bottom, -8.0f);
    EXPECT_EQ(scene->camera->top, 16.0f);
    // The camera closes 1% of its distance to the dude at (0, 8).
    EXPECT_NEAR(scene->camera->firstParent()->translationVector.y, 0.08f, 1e-6f);
}

TEST_F(OmbrelSceneGl, GroundPictureFillsTheBottomOfA3840By2160Window) {
    // Such a window's view is 216 units high and reaches a third of it, 72
    // units, below the camera, which starts at the ground line and only rises.
    float lowest = 0.0f;
    // The lowest vertex of the ground's mesh relative to its body, which sits at y = -100.
    for (const Vertex& vertex : scene->ground->mesh->vertices) lowest = std::min(lowest, vertex.y);
    EXPECT_LE(scene->ground->body->GetPosition().y + lowest, -72.0f);
}

// Loading again must keep the frame buffer already made. Unloading deletes the GL object, and a
// later load makes a new one.
TEST_F(OmbrelSceneGl, LoadKeepsTheFrameBufferItHasAndUnloadGivesItBack) {
    const GLuint frameBuffer = scene->screenFrameBuffer->frameBufferId;
    scene->load();
    EXPECT_EQ(scene->screenFrameBuffer->frameBufferId, frameBuffer);
    scene->unload();
    EXPECT_FALSE(scene->screenFrameBuffer->loaded);
    EXPECT_EQ(glIsFramebuffer(frameBuffer), GL_FALSE);
    scene->load();
    EXPECT_TRUE(scene->screenFrameBuffer->loaded);
}

TEST_F(OmbrelSceneGl, EscapeClosesTheWindowAndSkipsTheRestOfTheUpdate) {
    pressKey(GLFW_KEY_ESCAPE);
    frame();
    EXPECT_TRUE(glfwWindowShouldClose(mainWindow));
    // All three stay at their values before update, showing that the update stopped before it
    // sized the UI, moved the camera or eased the light.
    EXPECT_EQ(scene->uiLayer.camera.right, 0.0f);
    EXPECT_EQ(scene->camera->firstParent()->translationVector, glm::vec3(0.0f));
    EXPECT_EQ(scene->light->ambientCoefficient, 0.0f);
}

TEST_F(OmbrelSceneGl, LevelFollowsTheDistanceToTheFlagAndElevenEndsTheRun) {
    struct Case {
        float dudeX;
        int level;
        bool ended;
    };
    // The flag is at x = 200. Each case rebuilds the game so the dude is placed and read in a
    // single frame.
    for (const Case& c : {Case{0.0f, 1, false}, Case{100.0f, 6, false}, Case{140.0f, 8, false},
                          Case{182.0f, 11, true}}) {
        SetUp();
        placeDude(c.dudeX);
        frame();
        EXPECT_EQ(scene->level, c.level) << c.dudeX;
        EXPECT_EQ(scene->gameOver, c.ended) << c.dudeX;
        TearDown();
    }
}

TEST_F(OmbrelSceneGl, HoldingXRunsAtTheLevelsSpeedAndReleasingStopsAndRewinds) {
    pressKey(GLFW_KEY_X);
    frame();
    EXPECT_TRUE(scene->running);
    // At level 1 the expected speed is 3/11 x 10 + 0.1, about 2.83 units per second.
    EXPECT_NEAR(scene->dude->body->GetLinearVelocity().x, 3.0f / 11.0f * 10.0f + 0.1f, 1e-4f);
    EXPECT_EQ(scene->dude->currentAnimation, dudeAnimation("RUN_1"));
    EXPECT_EQ(scene->xButton->currentAnimation, scene->xButton->spriteSheet->animations.at("X_DOWN"));
    EXPECT_EQ(scene->zButton->currentAnimation, scene->zButton->spriteSheet->animations.at("Z_UP"));
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_GT(dudeAnimation("RUN_1")->frameAnimation.currentTime, 0.0f);
    EXPECT_GT(scene->dude->body->GetPosition().x, 0.5f);

    // Releasing X stops the dude and rewinds the run animation to its start. The checks on time,
    // tween and tween time all expect zero.
    keyboard->keyUpListener(GLFW_KEY_X);
    frame();
    EXPECT_FALSE(scene->running);
    EXPECT_EQ(scene->dude->body->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(scene->dude->currentAnimation, dudeAnimation("IDLE_1"));
    Animation<unsigned long>& frames = dudeAnimation("RUN_1")->frameAnimation;
    EXPECT_EQ(frames.currentTime, 0.0f);
    EXPECT_EQ(frames.currentTween, 0u);
    EXPECT_EQ(frames.currentTweenTime, 0.0f);
    EXPECT_EQ(scene->xButton->currentAnimation, scene->xButton->spriteSheet->animations.at("X_UP"));
}

TEST_F(OmbrelSceneGl, LightEasesTowardTheLevelsWaveByOnePercentPerFrame) {
    frame();
    // The light starts at 0 and closes 1% of the gap to 3/11 in each frame. The first frame gives
    // 0.0027, and the second gives 0.0027 + (0.2727 - 0.0027) x 0.01, about 0.0054.
    EXPECT_NEAR(scene->light->ambientCoefficient, 3.0f / 11.0f * 0.01f, 1e-7f);
    frame();
    const float first = 3.0f / 11.0f * 0.01f;
    EXPECT_NEAR(scene->light->ambientCoefficient, first + (3.0f / 11.0f - first) * 0.01f, 1e-7f);
}

TEST_F(OmbrelSceneGl, XAndZTogetherEndTheRunWithTheEndPicture) {
    pressKey(GLFW_KEY_X);
    pressKey(GLFW_KEY_Z);
    frame();
    EXPECT_TRUE(scene->gameOver);
    // The end shows the last level's idle animation.
    EXPECT_EQ(scene->dude->currentAnimation, dudeAnimation("IDLE_11"));
    EXPECT_EQ(scene->dude->body->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
    ASSERT_EQ(scene->overlay->background->mesh->textures.size(), 1u);
    EXPECT_EQ(scene->overlay->background->mesh->textures[0], texture("END"));
    EXPECT_EQ(scene->zButton->currentAnimation, scene->zButton->spriteSheet->animations.at("Z_DOWN"));

    // The run stays over: the dude no longer answers X.
    frame();
    EXPECT_TRUE(scene->gameOver);
    EXPECT_NEAR(scene->dude->body->GetLinearVelocity().x, 0.0f, 1e-3f);
    EXPECT_EQ(scene->dude->currentAnimation, dudeAnimation("IDLE_11"));
}

TEST_F(OmbrelSceneGl, AfterTheEndOnlyANewPressOfXRestartsAndZCloses) {
    pressKey(GLFW_KEY_X);
    pressKey(GLFW_KEY_Z);
    frame();
    keyboard->keyUpListener(GLFW_KEY_Z);
    frame();
    ASSERT_TRUE(scene->gameOver);
    // Only one scene exists while X stays held from before the end.
    EXPECT_EQ(game->scenes.size(), 1u) << "X held from the run restarted it";

    keyboard->keyUpListener(GLFW_KEY_X);
    frame();
    // The restart key is this time written to six significant digits: 12.3456789 gives "12.3457".
    frameStep.time = 12.3456789;
    pressKey(GLFW_KEY_X);
    frame();
    ASSERT_EQ(game->scenes.count("12.3457"), 1u);
    EXPECT_NE(game->scenes.at("12.3457"), scene);
    EXPECT_TRUE(game->switchingScene);
    EXPECT_TRUE(game->deleteOldScene);
    EXPECT_EQ(newSceneKey, "12.3457");
    EXPECT_FALSE(glfwWindowShouldClose(mainWindow));

    // The pending switch and the global newSceneKey are reset by hand so they do not carry into
    // the rest of this test or into later tests.
    game->switchingScene = false;
    newSceneKey.clear();
    keyboard->keyUpListener(GLFW_KEY_X);
    pressKey(GLFW_KEY_Z);
    frame();
    EXPECT_TRUE(glfwWindowShouldClose(mainWindow));
}

TEST_F(OmbrelSceneGl, RestartNeverReplacesASceneStillInTheTable) {
    // A key already taken, as six significant digits repeat in long play.
    game->scenes["12.3457"] = new MY_Scene(game.get());
    MY_Scene* taken = static_cast<MY_Scene*>(game->scenes["12.3457"]);
    pressKey(GLFW_KEY_Z);
    frame();
    frameStep.time = 12.3456789;
    // Z is released before X is pressed, so the X press is a new edge with Z up.
    keyboard->keyUpListener(GLFW_KEY_Z);
    pressKey(GLFW_KEY_X);
    frame();
    EXPECT_EQ(game->scenes.at("12.3457"), taken);
    // The table holds three scenes: the original, the one placed by hand, and the restart's scene
    // under another key.
    EXPECT_EQ(game->scenes.size(), 3u);
    EXPECT_TRUE(game->switchingScene);
    EXPECT_NE(newSceneKey, "12.3457");
    EXPECT_EQ(game->scenes.count(newSceneKey), 1u);
    game->switchingScene = false;
    newSceneKey.clear();
}

TEST_F(OmbrelSceneGl, LevelTenLowersTheDudesPictureOnce) {
    const float top = scene->dude->mesh->vertices[2].y;
    placeDude(170.0f);
    frame();
    ASSERT_EQ(scene->level, 10);
    EXPECT_TRUE(scene->dudeLowered);
    // The vertex is checked after one more frame. It is lower by exactly 2, not 4, so the lowering
    // happened only once.
    frame();
    EXPECT_EQ(scene->dude->mesh->vertices[2].y, top - 2.0f);
}

TEST_F(OmbrelSceneGl, DrawsTheSkyUnderTheIntroPictureToTheWindow) {
    // High enough that only sky is in view (the ground's picture ends 100
    // units up; the view reaches 8 below the camera).
    scene->camera->firstParent()->translate(0.0f, 110.0f, 0.0f, false);
    frame();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The top-left corner of the window: the INTRO picture is clear there.
    const std::vector<std::uint8_t> sky = readPixel(2, kWindowHeight - 3);
    // Each channel may differ from the sky colour by 1.
    EXPECT_NEAR(sky[0], 238, 1);
    EXPECT_NEAR(sky[1], 252, 1);
    EXPECT_NEAR(sky[2], 255, 1);
}
