/*
 * GPU tests for the engine and maker splash scenes, covering how they are built, their timelines,
 * their Enter and arrow-key handling, the pixels they draw, how a game passes through them,
 * reloading, and loading the first mesh of a model. The SplashGl fixture makes a Game with a
 * counting scene under "next", and enter<S>() puts a splash in place as the current scene. Tests
 * drive update() with chosen deltas and then read timers, shader components, surface vertices and
 * transforms, or render and read window pixels. The Keyboard singleton and ResourceRegistry are
 * global, so they are cleared around each test, and looping tests delete each scene and reset
 * switchingScene between rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <glm/vec3.hpp>

#include "core/Game.h"
#include "core/Keyboard.h"
#include "core/MatrixStack.h"
#include "core/RenderOptions.h"
#include "core/ResourceRegistry.h"
#include "core/Step.h"
#include "core/Transform.h"
#include "render/MeshEntity.h"
#include "render/MeshInterface.h"
#include "render/PerspectiveCamera.h"
#include "render/PointLight.h"
#include "render/RenderSurface.h"
#include "render/StandardFrameBuffer.h"
#include "render/Texture.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderComponentDiffuse.h"
#include "render/shader/ShaderComponentHsv.h"
#include "render/shader/ShaderComponentMVP.h"
#include "render/shader/ShaderComponentTexture.h"
#include "scenes/SceneSplash.h"
#include "scenes/SceneTarnwick.h"
#include "scenes/SplashSteps.h"
#include "support/GlContext.h"
#include "support/GpuTestHelpers.h"
#include "support/TempDir.h"

namespace {

// Minimal scene whose update only counts calls and whose render draws nothing; tests read updates
// to tell whether the game has handed frames to it, for example 0 right after a switch and 1 after
// one more frame.
class CountingScene : public Scene {
public:
    explicit CountingScene(Game* game) : Scene(game) {}
    void update(Step*) override { ++updates; }
    void render(MatrixStack*, RenderOptions*) override {}
    int updates = 0;
};

// Only deltaTime is set. Tests often pass a whole duration such as 6.5, so that one update moves a
// timer reset to 0 straight to that point of the timeline.
Step stepOf(double deltaTime) {
    Step step;
    step.deltaTime = deltaTime;
    return step;
}

// A tolerance of 0 demands exact equality, which is used for values the scene sets directly rather
// than computes.
void expectVec3Near(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Scenes run inside a game whose table also holds "next", the scene the
// splash passes on to. The logo files are read relative to the source root.
class SplashGl : public GlTest {
public:
    void SetUp() override {
        // The GL context from GlTest comes first so the scenes built later can create GL objects.
        // The working directory is set before any scene is made, so relative asset paths such as
        // "assets/engine basics/..." resolve.
        GlTest::SetUp();
        workingDirectory.emplace(SOURCE_ROOT);
        resetKeyboard();
        // With true as the second argument a game builds both splash scenes itself (see
        // GameWithSplashScenesStartsOnTheEngineSplash). Here it is false, and the tests install
        // splashes through enter().
        game = new Game({"next", nullptr}, false);
        next = new CountingScene(game);
        game->scenes["next"] = next;
        // The viewport matches the test window, so rendering covers every pixel readPixel samples.
        game->setViewport(0.0f, 0.0f, kWindowWidth, kWindowHeight);
    }

    void TearDown() override {
        // The game is deleted first and then whatever is left in the registry is destroyed.
        // Otherwise textures would pile up across tests and break the registry-size count in the
        // construction test.
        delete game;
        ResourceRegistry::destroyAll();
        resetKeyboard();
        workingDirectory.reset();
    }

    // Both held keys and per-frame edges are cleared; a leftover release edge would make a later
    // update see Enter released and switch scenes.
    static void resetKeyboard() {
        Keyboard::getInstance()->keysDown.clear();
        Keyboard::getInstance()->clearFrameEdges();
    }

    // Builds a scene of type S as the game's current scene under "splash".
    template <typename S>
    S* enter() {
        // The new scene's nextScene is "next", so any switch it asks for targets the
        // CountingScene. It is made current by setting currentScene and currentSceneKey directly,
        // with no switch. The game's table holds it under "splash", and looping tests erase that
        // key and delete it themselves before entering another.
        auto* scene = new S(game);
        scene->nextScene = "next";
        game->scenes["splash"] = scene;
        game->currentScene = scene;
        game->currentSceneKey = "splash";
        return scene;
    }

    // Renders the current scene into the window with the given clear colour.
    void renderWithClearColour(glm::vec4 clearColour) {
        // Fresh stack and options on every call, with only the clear colour set.
        MatrixStack stack;
        RenderOptions options;
        options.clearColor = clearColour;
        game->currentScene->render(&stack, &options);
        // Rebinding framebuffer 0 makes readPixel read the window, whatever framebuffer the
        // scene's render left bound.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Kept optional so SetUp can emplace it after the GL context exists and TearDown can end it
    // before the next test.
    std::optional<WorkingDirectory> workingDirectory;
    Game* game = nullptr;
    CountingScene* next = nullptr;
};

// Either splash scene, by name, for the tables below.
struct SplashKind {
    // Used as the SCOPED_TRACE label, so a failure names the scene kind.
    const char* name;
    // Factory that calls enter<...> on the fixture, which lets one table mix both scene types
    // behind Scene*.
    std::function<Scene*(SplashGl*)> make;
};

}  // namespace

// --- construction ------------------------------------------------------------

TEST_F(SplashGl, EngineSplashBuildsItsShaderCameraLogoAndCursor) {
    // Counted before the scene is built, so the check below sees exactly the one texture the scene
    // registers.
    const std::size_t registered = ResourceRegistry::resources.size();
    auto* scene = enter<SceneSplash>();

    // Order is MVP, texture, then the scene's own hsvComponent, so changes to hsvComponent reach
    // the compiled shader.
    ASSERT_EQ(scene->mainShader->components.size(), 3u);
    EXPECT_NE(dynamic_cast<ShaderComponentMVP*>(scene->mainShader->components[0]), nullptr);
    EXPECT_NE(dynamic_cast<ShaderComponentTexture*>(scene->mainShader->components[1]), nullptr);
    EXPECT_EQ(scene->mainShader->components[2], scene->hsvComponent);
    EXPECT_TRUE(scene->mainShader->isCompiled);
    EXPECT_EQ(scene->hsvComponent->hue, 0.0f);
    EXPECT_EQ(scene->hsvComponent->saturation, 1.0f);
    EXPECT_EQ(scene->hsvComponent->value, 1.0f);
    EXPECT_EQ(scene->timer, 0.0f);

    auto* camera = dynamic_cast<PerspectiveCamera*>(scene->activeCamera);
    ASSERT_NE(camera, nullptr);
    // The splash camera is pushed after the default one and made active.
    EXPECT_EQ(scene->cameras.size(), 2u) << "the scene's default camera and the splash camera";
    EXPECT_EQ(scene->cameras.back(), camera);
    expectVec3Near(camera->firstParent()->translationVector, {-18.5f, -2.0f, 17.36f}, 1e-5f);
    EXPECT_EQ(camera->yaw, 60.0f);
    EXPECT_EQ(camera->pitch, -4.0f);
    EXPECT_EQ(camera->nearClip, 0.001f);
    EXPECT_EQ(camera->farClip, 1000.0f);
    // Yaw 60 about y, then pitch -4 about z in the camera's own frame:
    // (cos 30, 0, sin 30, 0) * (cos -2, 0, 0, sin -2) as (w, x, y, z).
    const glm::quat expected(0.8654978f, -0.0174497f, 0.4996954f, -0.0302238f);
    // Both the current and last orientation must hold the same start value, so the first update
    // sees no turn.
    for (const glm::quat& q : {camera->childTransform->orientation, camera->lastOrientation}) {
        EXPECT_NEAR(q.w, expected.w, 1e-5f);
        EXPECT_NEAR(q.x, expected.x, 1e-5f);
        EXPECT_NEAR(q.y, expected.y, 1e-5f);
        EXPECT_NEAR(q.z, expected.z, 1e-5f);
    }

    // Exact scale of 25 on the logo's wrapper, which hangs directly under the scene's root
    // transform.
    expectVec3Near(scene->logo->firstParent()->scaleVector, {25.0f, 25.0f, 25.0f}, 0.0f);
    EXPECT_EQ(scene->logo->firstParent()->firstParent(), scene->childTransform);
    ASSERT_EQ(scene->logo->mesh->textures.size(), 1u);
    Texture* texture = scene->logo->mesh->textures[0];
    EXPECT_EQ(texture->src, "assets/engine basics/Quarnel2_logo-tex.png");
    EXPECT_TRUE(texture->loaded);
    // One reference and no auto-release, so the texture stays registered for the scene's life.
    EXPECT_EQ(texture->referenceCount, 1);
    EXPECT_FALSE(texture->autoRelease);
    ASSERT_EQ(ResourceRegistry::resources.size(), registered + 1);
    EXPECT_EQ(ResourceRegistry::resources.back(), texture);

    EXPECT_NE(scene->uiLayer.mouseIndicator, nullptr);
    // The screen surface is drawn with its own surface shader, separate from mainShader.
    EXPECT_EQ(scene->screenSurface->shader, scene->surfaceShader);
}

TEST_F(SplashGl, MakerSplashBuildsItsShaderCameraLogoAndLight) {
    auto* scene = enter<SceneTarnwick>();

    // The maker splash adds a diffuse component before hsv, which is what its point light feeds.
    ASSERT_EQ(scene->mainShader->components.size(), 4u);
    EXPECT_NE(dynamic_cast<ShaderComponentMVP*>(scene->mainShader->components[0]), nullptr);
    EXPECT_NE(dynamic_cast<ShaderComponentTexture*>(scene->mainShader->components[1]), nullptr);
    EXPECT_NE(dynamic_cast<ShaderComponentDiffuse*>(scene->mainShader->components[2]), nullptr);
    EXPECT_EQ(scene->mainShader->components[3], scene->hsvComponent);

    Camera* camera = scene->activeCamera;
    EXPECT_EQ(scene->cameras.back(), camera);
    expectVec3Near(camera->firstParent()->translationVector, {0.1f, -5.0f, 18.0f}, 1e-5f);
    EXPECT_EQ(camera->yaw, 90.0f);
    EXPECT_EQ(camera->pitch, 15.0f);

    // The timeline test moves and turns this wrapper; the logo root's own child sits 0.9 lower
    // inside it.
    Transform* logoWrapper = scene->logoRoot->firstParent();
    expectVec3Near(logoWrapper->scaleVector, {10.0f, 10.0f, 10.0f}, 0.0f);
    expectVec3Near(logoWrapper->translationVector, {0.0f, 10.0f, 0.0f}, 0.0f);
    expectVec3Near(scene->logoRoot->childTransform->translationVector, {0.0f, -0.9f, 0.0f}, 1e-6f);
    const std::vector<NodeChild*> pieces{scene->logoBody, scene->logoEmblem};
    // The meshes are attached directly, body first, with no wrapper transforms of their own.
    EXPECT_EQ(scene->logoRoot->childTransform->children, pieces) << "both pieces without wrappers, body first";
    Texture* texture = scene->logoBody->mesh->textures.at(0);
    EXPECT_EQ(texture->src, "assets/engine basics/tarnwick-logo-tex.png");
    EXPECT_EQ(scene->logoEmblem->mesh->textures.at(0), texture);
    // One texture is shared by both pieces, hence two references.
    EXPECT_EQ(texture->referenceCount, 2);

    ASSERT_EQ(scene->lights.size(), 1u);
    auto* light = dynamic_cast<PointLight*>(scene->lights[0]);
    ASSERT_NE(light, nullptr);
    expectVec3Near(light->intensities, {1.0f, 1.0f, 1.0f}, 0.0f);
    EXPECT_EQ(light->ambientCoefficient, 0.5f);
    EXPECT_EQ(light->attenuation, 0.001f);
    EXPECT_EQ(light->cutoff, -1.0f);
    expectVec3Near(light->firstParent()->translationVector, {0.0f, 10.0f, 0.0f}, 0.0f);
    EXPECT_NE(scene->uiLayer.mouseIndicator, nullptr);
}

// --- the engine splash's timeline ----------------------------------------------

TEST_F(SplashGl, EngineSplashBrightnessAndScrollFollowTheTimeline) {
    struct Row {
        float t;
        // The expected value is an upper bound, and the measured one may lie up to 0.099 below it.
        float brightness;  // before the flicker of 0 to 0.099
        // The expected scroll is a lower bound, and the measured one may lie up to 0.0049 above
        // it.
        float scroll;      // before the jitter of 0 to 0.0049
    };
    const Row rows[] = {
        {2.0f, 0.03125f, -35.185185f},  // 0.5^5; -(1 - (2/3)^3) * 50
        {3.0f, 0.2373047f, -43.75f},    // 0.75^5; -(1 - 0.5^3) * 50
        {6.5f, 1.0f, -50.0f},
        {7.5f, 1.0f, 0.0f},  // past 7 the second curve, still 0 until 8
        {9.25f, 1.0f, -0.78125f},  // -25 * 0.5^5
        {10.0f, 0.25f, -8.192f},   // (1 - 0.5)^2; -25 * 0.8^5
        {10.5f, 0.0f, -25.0f},
    };
    auto* scene = enter<SceneSplash>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.t);
        // Each row starts from timer 0 and takes one step of row.t, so the timer lands exactly on
        // row.t. At t = 3 the value must lie in [0.1383, 0.2373] and corner 2's v in [-43.75,
        // -43.7451].
        scene->timer = 0.0f;
        Step step = stepOf(row.t);
        scene->update(&step);
        EXPECT_EQ(scene->timer, row.t);
        const float value = scene->hsvComponent->value;
        EXPECT_GE(value, row.brightness - 0.099f - 1e-5f);
        EXPECT_LE(value, row.brightness + 1e-5f);
        const std::vector<Vertex>& corners = scene->screenSurface->vertices;
        EXPECT_GE(corners[2].v, row.scroll - 1e-4f);
        EXPECT_LE(corners[2].v, row.scroll + 0.0049f + 1e-4f);
        // Corners 2 and 3 share the scrolled v, and corners 0 and 1 sit exactly one picture above,
        // so the surface always shows one whole picture height.
        EXPECT_EQ(corners[3].v, corners[2].v);
        EXPECT_FLOAT_EQ(corners[0].v, corners[2].v + 1.0f);
        EXPECT_FLOAT_EQ(corners[1].v, corners[2].v + 1.0f);
        EXPECT_TRUE(scene->screenSurface->dirty);
        EXPECT_FALSE(game->switchingScene) << "no switch up to 10.5 seconds";
    }
}

TEST_F(SplashGl, SwitchIsRequestedInTheUpdateThatPassesTheEnd) {
    // Rows pair a splash kind with the update count at which its switch should arrive.
    const struct {
        SplashKind kind;
        int update;  // the first update whose timer passes the end, at 60 updates a second
    } rows[] = {
        {{"engine splash", [](SplashGl* t) -> Scene* { return t->enter<SceneSplash>(); }}, 630},
        {{"maker splash", [](SplashGl* t) -> Scene* { return t->enter<SceneTarnwick>(); }}, 241},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind.name);
        Scene* scene = row.kind.make(this);
        Step step = stepOf(1.0 / 60.0);
        int updates = 0;
        // The cap of 1000 ends the loop for a scene that never switches. Engine: 630 × 1/60 = 10.5
        // s. Maker: its timer runs at twice the delta, so 241 updates reach 8.03, the first value
        // past 8.
        while (!game->switchingScene && updates < 1000) {
            scene->update(&step);
            ++updates;
        }
        EXPECT_EQ(updates, row.update);
        // The switch request names the scene's nextScene and asks for the old scene to be deleted.
        // No frame runs here to carry out the switch, so the test clears the flag and deletes the
        // scene itself.
        EXPECT_EQ(newSceneKey, "next");
        EXPECT_TRUE(game->deleteOldScene);
        game->switchingScene = false;
        game->scenes.erase("splash");
        delete scene;
    }
}

// --- the maker splash's timeline -----------------------------------------------

TEST_F(SplashGl, MakerSplashSwingFadeAndDropFollowTheTimeline) {
    struct Row {
        float t;
        glm::vec3 position;  // of the logo's wrapper
        float turnDegrees;   // about x
        float fade;          // saturation and value
    };
    // a: -30 at t = 1; else sin((t - 1 - 1.02) * 2 pi / 1.2) * 2^(-10 (t - 1) / 3) * 30.
    // b: 0 up to t = 5, then -(1.75 z - 0.75) * 10 z^2 with z = (t - 5) / 1.5.
    // Position (0, b + a + 10, (b + a) / 3); turn 3a degrees.
    const Row rows[] = {
        {1.0f, {0.0f, -20.0f, -10.0f}, -90.0f, 0.0f},
        {1.375f, {0.0f, 12.94455f, 0.98152f}, 8.83365f, 0.5f},  // a = 0.233445 * 0.420448 * 30
        {1.75f, {0.0f, 4.76199f, -1.74600f}, -15.71403f, 1.0f},  // a = -0.987688 * 0.176777 * 30
        {4.0f, {0.0f, 10.0f, 0.0f}, 0.0f, 1.0f},
        {6.5f, {0.0f, 0.0f, -3.33333f}, 0.0f, 1.0f},    // b = -10, a below 1e-4
        {8.0f, {0.0f, -100.0f, -36.66667f}, 0.0f, 1.0f},  // b = -110
    };
    auto* scene = enter<SceneTarnwick>();
    Transform* wrapper = scene->logoRoot->firstParent();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.t);
        scene->timer = 0.0f;
        // The maker splash's timer advances by twice the step's delta, so half of row.t lands it
        // on row.t.
        Step step = stepOf(row.t / 2.0f);
        scene->update(&step);
        EXPECT_EQ(scene->timer, row.t);
        expectVec3Near(wrapper->translationVector, row.position, 1e-3f);
        const glm::quat& q = wrapper->orientation;
        // Zero y and z mean a pure turn about x. Its angle is 2·atan2(x, w), turned into degrees
        // by the factor 180/π.
        EXPECT_NEAR(q.y, 0.0f, 1e-7f);
        EXPECT_NEAR(q.z, 0.0f, 1e-7f);
        EXPECT_NEAR(2.0f * std::atan2(q.x, q.w) * 57.29578f, row.turnDegrees, 2e-3f);
        // Saturation and value fade in together from 0 at t = 1 to 1 by t = 1.75, and the hue
        // stays 0.
        EXPECT_NEAR(scene->hsvComponent->value, row.fade, 1e-5f);
        EXPECT_NEAR(scene->hsvComponent->saturation, row.fade, 1e-5f);
        EXPECT_EQ(scene->hsvComponent->hue, 0.0f);
        EXPECT_FALSE(game->switchingScene) << "no switch up to t = 8";
    }
}

// --- keys ----------------------------------------------------------------------

TEST_F(SplashGl, EnterReleasedSwitchesAndEnterHeldDoesNot) {
    const SplashKind kinds[] = {
        {"engine splash", [](SplashGl* t) -> Scene* { return t->enter<SceneSplash>(); }},
        {"maker splash", [](SplashGl* t) -> Scene* { return t->enter<SceneTarnwick>(); }},
    };
    for (const SplashKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Scene* scene = kind.make(this);
        Step step = stepOf(1.0 / 60.0);
        // Enter is pressed and held for three updates, with frame edges cleared as a game frame
        // would. No switch happens while it is down, and the release edge alone triggers one on
        // the next update.
        Keyboard::getInstance()->keyDownListener(GLFW_KEY_ENTER);
        for (int i = 0; i < 3; ++i) {
            scene->update(&step);
            Keyboard::getInstance()->clearFrameEdges();
        }
        EXPECT_FALSE(game->switchingScene) << "held down";
        Keyboard::getInstance()->keyUpListener(GLFW_KEY_ENTER);
        scene->update(&step);
        EXPECT_TRUE(game->switchingScene);
        EXPECT_EQ(newSceneKey, "next");
        EXPECT_TRUE(game->deleteOldScene);
        // Cleared before the next kind so its scene doesn't start with Enter's release edge.
        resetKeyboard();
        game->switchingScene = false;
        game->scenes.erase("splash");
        delete scene;
    }
}

TEST_F(SplashGl, ArrowKeysMoveTheCameraByOneVectorPerUpdate) {
    // Engine camera: yaw 60, pitch -4: forward (cos 4 cos 60, -sin 4, -cos 4 sin 60), right (sin 60, 0, cos 60).
    // Maker camera: yaw 90, pitch 15: forward (0, sin 15, -cos 15), right (1, 0, 0).
    const glm::vec3 engineForward(0.4987820f, -0.0697565f, -0.8639234f);
    const glm::vec3 engineRight(0.8660254f, 0.0f, 0.5f);
    const glm::vec3 makerForward(0.0f, 0.2588190f, -0.9659258f);
    const glm::vec3 makerRight(1.0f, 0.0f, 0.0f);
    const SplashKind engine{"engine splash", [](SplashGl* t) -> Scene* { return t->enter<SceneSplash>(); }};
    const SplashKind maker{"maker splash", [](SplashGl* t) -> Scene* { return t->enter<SceneTarnwick>(); }};
    const struct {
        const SplashKind& kind;
        int key;
        glm::vec3 perUpdate;
    } rows[] = {
        {engine, GLFW_KEY_UP, engineForward},   {engine, GLFW_KEY_DOWN, -engineForward},
        {engine, GLFW_KEY_LEFT, -engineRight},  {engine, GLFW_KEY_RIGHT, engineRight},
        {maker, GLFW_KEY_UP, makerForward},     {maker, GLFW_KEY_RIGHT, makerRight},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.kind.name) + " key " + std::to_string(row.key));
        Scene* scene = row.kind.make(this);
        // A zero delta holds the timeline still, so any camera motion comes only from the keys.
        Step still = stepOf(0.0);
        scene->update(&still);  // the camera's turned vectors are made by its first update
        Transform* wrapper = scene->activeCamera->firstParent();
        const glm::vec3 start = wrapper->translationVector;
        Keyboard::getInstance()->keyDownListener(row.key);
        // Each update with the key held moves the camera's wrapper by one whole direction vector,
        // whatever the delta. Ten updates of Up on the engine camera move it by (4.98782,
        // -0.697565, -8.639234).
        for (int i = 0; i < 10; ++i) {
            scene->update(&still);
            Keyboard::getInstance()->clearFrameEdges();
        }
        resetKeyboard();
        // Only the change from the start is compared, so the camera's starting translation doesn't
        // matter.
        expectVec3Near(wrapper->translationVector - start, 10.0f * row.perUpdate, 1e-4f);
        game->scenes.erase("splash");
        delete scene;
    }
}

// --- pictures --------------------------------------------------------------------

TEST_F(SplashGl, EngineSplashDrawsTheLogoOnTheClearColour) {
    auto* scene = enter<SceneSplash>();
    Step step = stepOf(6.5);  // spin at rest, full brightness
    scene->update(&step);
    // The value is forced after the update, and makeDirty makes the shader pick up the changed
    // value.
    scene->hsvComponent->value = 1.0f;  // without the flicker
    scene->hsvComponent->makeDirty();
    renderWithClearColour({0.0f, 0.5f, 0.0f, 1.0f});
    // 0.5 of 255 gives the expected 128 in the green channel.
    EXPECT_TRUE(pixelNear(readPixel(2, 2), {0, 128, 0, 255})) << "around the logo";
    const std::vector<std::uint8_t> plate = readPixel(kWindowWidth / 2, kWindowHeight / 2);
    EXPECT_GT(plate[2], plate[0]) << "the logo's dark blue plate lies on the camera's line of sight";
    EXPECT_GT(plate[2], plate[1]);
    EXPECT_GE(plate[2], 30);

    scene->hsvComponent->value = 0.5f;
    scene->hsvComponent->makeDirty();
    renderWithClearColour({0.0f, 0.5f, 0.0f, 1.0f});
    const std::vector<std::uint8_t> dimmed = readPixel(kWindowWidth / 2, kWindowHeight / 2);
    // Halving the hsv value halves each channel of the plate to within one step, which checks that
    // value scales brightness linearly.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(dimmed[c], plate[c] / 2.0, 1.0) << "channel " << c;
}

TEST_F(SplashGl, EngineSplashPictureScrollsByWholeRowsOfTheWindow) {
    auto* scene = enter<SceneSplash>();
    // The same random draws give the same flicker and jitter in both updates.
    auto pictureAt = [&](float t) {
        // Reseeding before each update gives both pictures the same random flicker and jitter.
        std::srand(7);
        scene->timer = 0.0f;
        Step step = stepOf(t);
        scene->update(&step);
        scene->hsvComponent->value = 1.0f;
        scene->hsvComponent->makeDirty();
        renderWithClearColour({0.0f, 0.0f, 0.0f, 1.0f});
        std::vector<std::vector<std::uint8_t>> column;
        for (int y = 0; y < kWindowHeight; ++y) column.push_back(readPixel(kWindowWidth / 2, y));
        return column;
    };
    // Scroll -50 (a whole number of pictures) at 6.5 s, -43.75 at 3 s: the
    // picture at 3 s shows at row y what 6.5 s shows at row y + 240 / 4.
    const auto still = pictureAt(6.5f);
    const auto spun = pictureAt(3.0f);
    int lit = 0;
    // The scroll differs by 6.25 pictures, and only the 0.25 shows, as a shift of 240/4 = 60 rows.
    // Rows whose shifted partner would leave the window are skipped.
    for (int y = 0; y + 60 < kWindowHeight; ++y) {
        EXPECT_TRUE(pixelNear(spun[y], {still[y + 60][0], still[y + 60][1], still[y + 60][2]})) << "row " << y;
        // Counts compared rows with some blue, so the check can't pass on two blank pictures.
        lit += still[y + 60][2] > 20 ? 1 : 0;
    }
    EXPECT_GT(lit, 60) << "the compared rows cross the logo";
}

TEST_F(SplashGl, MakerSplashDrawsTheLitEmblemAboveTheNamePlate) {
    auto* scene = enter<SceneTarnwick>();
    // Because the maker timer runs at double speed, a step of 2 puts it at t = 4.
    Step step = stepOf(2.0);  // t = 4: at rest, colours in full
    scene->update(&step);
    renderWithClearColour({0.0f, 0.0f, 0.5f, 1.0f});
    // The sample is near the top-left of the window, clear of the logo.
    EXPECT_TRUE(pixelNear(readPixel(2, kWindowHeight - 3), {0, 0, 128, 255})) << "around the logo";
    // At rest the emblem's middle is at height 3 and the plate's at -3.5;
    // seen from (0.1, -5, 18) looking 15 degrees up they land about 154 and
    // 83 rows up the 240-row window, the plate spanning about 40 to 280
    // across (its lettering starts further in).
    const std::vector<std::uint8_t> emblem = readPixel(kWindowWidth / 2, 145);
    EXPECT_GT(emblem[0], emblem[1]) << "a warm flame";
    EXPECT_GT(emblem[1], emblem[2]);
    EXPECT_GT(emblem[0], 100);
    const std::vector<std::uint8_t> plate = readPixel(50, 83);
    EXPECT_GT(plate[1], plate[0]) << "a teal plate";
    EXPECT_GT(plate[1], 20);
}

// --- in the game -------------------------------------------------------------------

TEST_F(SplashGl, GameWithSplashScenesStartsOnTheEngineSplash) {
    // The first scene is added after construction; the game already chains the engine splash to
    // the maker splash and the maker splash to "first".
    auto* withSplashes = new Game({"first", nullptr}, true);
    auto* first = new CountingScene(withSplashes);
    withSplashes->scenes["first"] = first;

    EXPECT_EQ(withSplashes->currentSceneKey, "QUARNEL2_SPLASH");
    auto* engineSplash = dynamic_cast<SceneSplash*>(withSplashes->scenes.at("QUARNEL2_SPLASH"));
    auto* makerSplash = dynamic_cast<SceneTarnwick*>(withSplashes->scenes.at("TARNWICK_SPLASH"));
    ASSERT_NE(engineSplash, nullptr);
    ASSERT_NE(makerSplash, nullptr);
    EXPECT_EQ(withSplashes->currentScene, engineSplash);
    EXPECT_EQ(engineSplash->nextScene, "TARNWICK_SPLASH");
    EXPECT_EQ(makerSplash->nextScene, "first");
    EXPECT_EQ(engineSplash->game, withSplashes);
    EXPECT_EQ(makerSplash->game, withSplashes);
    // The two splashes plus "first".
    EXPECT_EQ(withSplashes->scenes.size(), 3u);
    delete withSplashes;
}

TEST_F(SplashGl, GamePassesThroughBothSplashesToTheFirstScene) {
    const struct {
        const char* name;
        bool byEnter;
    } rows[] = {{"at the end of each splash", false}, {"on Enter", true}};
    // Each row builds its own game, so both ways through the splashes start fresh.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* withSplashes = new Game({"first", nullptr}, true);
        auto* first = new CountingScene(withSplashes);
        withSplashes->scenes["first"] = first;

        // One frame of 1/60 s: the frame is due and its delta is a whole target.
        auto runOneFrame = [&](float* timer, float nearEnd) {
            if (row.byEnter) {
                Keyboard::getInstance()->keyUpListener(GLFW_KEY_ENTER);
            } else {
                *timer = nearEnd;
            }
            withSplashes->accumulator = 1.0;
            previousFrameTime = 0.0;
            withSplashes->runFrame();
        };

        auto* engineSplash = dynamic_cast<SceneSplash*>(withSplashes->currentScene);
        ASSERT_NE(engineSplash, nullptr);
        runOneFrame(&engineSplash->timer, 10.49f);
        EXPECT_EQ(withSplashes->currentSceneKey, "TARNWICK_SPLASH");
        EXPECT_EQ(withSplashes->scenes.count("QUARNEL2_SPLASH"), 0u) << "deleted on leaving";

        auto* makerSplash = dynamic_cast<SceneTarnwick*>(withSplashes->currentScene);
        ASSERT_NE(makerSplash, nullptr);
        runOneFrame(&makerSplash->timer, 7.99f);
        EXPECT_EQ(withSplashes->currentSceneKey, "first");
        EXPECT_EQ(withSplashes->currentScene, first);
        EXPECT_EQ(withSplashes->scenes.count("TARNWICK_SPLASH"), 0u);
        // The frame that switches scenes doesn't update the new scene; the following frame does.
        EXPECT_EQ(first->updates, 0);

        withSplashes->accumulator = 1.0;
        withSplashes->runFrame();
        EXPECT_EQ(first->updates, 1);
        // Clears Enter's release edge so it can't reach the next row's game.
        resetKeyboard();
        delete withSplashes;
    }
}

// --- loading and the logo models ---------------------------------------------------

TEST_F(SplashGl, LoadKeepsTheFrameBufferItAlreadyHasAndUnloadGivesItBack) {
    auto* scene = enter<SceneSplash>();
    // The id is taken while the scene is already loaded, so the next load() can be checked for
    // keeping it rather than making a new one.
    const GLuint frameBuffer = scene->screenFrameBuffer->frameBufferId;
    scene->load();
    EXPECT_EQ(scene->screenFrameBuffer->frameBufferId, frameBuffer);
    EXPECT_TRUE(scene->screenSurface->loaded);
    scene->unload();
    EXPECT_FALSE(scene->screenFrameBuffer->loaded);
    // unload() frees the GL framebuffer object itself, not only the loaded flag.
    EXPECT_EQ(glIsFramebuffer(frameBuffer), GL_FALSE);
    scene->load();
    EXPECT_TRUE(scene->screenFrameBuffer->loaded);
    Step step = stepOf(6.5);
    scene->update(&step);
    renderWithClearColour({0.0f, 0.5f, 0.0f, 1.0f});
    // After the second load, one update and a render still fill the corner with the clear colour.
    EXPECT_TRUE(pixelNear(readPixel(2, 2), {0, 128, 0, 255})) << "still draws after a reload";
}

TEST_F(SplashGl, FirstMeshOfTakesTheFirstShapeAndRefusesAModelWithoutShapes) {
    TempDir dir;
    // A model with two named objects: the first has one triangle and the second has two.
    writeWholeFile(dir.file("two.obj"),
                   "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\n"
                   "o first\nf 1 2 3\n"
                   "o second\nf 1 2 4\nf 2 3 4\n");
    MeshInterface* mesh = firstMeshOf(dir.file("two.obj"));
    // The caller owns the returned mesh.
    EXPECT_EQ(mesh->indices.size(), 3u) << "the first shape's one triangle; the second is dropped";
    delete mesh;

    writeWholeFile(dir.file("empty.obj"), "# nothing\n");
    // A model with no shapes at all makes firstMeshOf throw std::out_of_range instead of returning
    // a mesh.
    EXPECT_THROW(firstMeshOf(dir.file("empty.obj")), std::out_of_range);
}
