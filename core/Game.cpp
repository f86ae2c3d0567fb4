/*
 * Runs the main loop over a table of named scenes that Game owns and deletes. runFrame waits on a
 * fixed-step accumulator, then polls input, updates and draws the current scene, swaps buffers and
 * clears the per-frame key and button edges. A scene switch is only requested during a frame and
 * is applied after it, so a scene is not deleted during its own update or render. With splash
 * scenes on, two splash scenes are chained in front of the first scene through their nextScene
 * keys.
 */
#include "core/Game.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "core/Engine.h"
#include "core/GameRenderOptions.h"
#include "core/Keyboard.h"
#include "core/Log.h"
#include "core/MatrixStack.h"
#include "core/Mouse.h"
#include "core/Step.h"
#include "render/Scene.h"
#include "scenes/SceneSplash.h"
#include "scenes/SceneTarnwick.h"

std::string newSceneKey;

namespace {
// Each key must be released in this order. A release of any other key neither advances nor resets
// the progress kept in sequenceState.
constexpr int kKeySequence[] = {GLFW_KEY_UP,   GLFW_KEY_UP,    GLFW_KEY_DOWN, GLFW_KEY_DOWN, GLFW_KEY_LEFT,
                                GLFW_KEY_RIGHT, GLFW_KEY_LEFT, GLFW_KEY_RIGHT, GLFW_KEY_B,    GLFW_KEY_A};
constexpr int kKeySequenceLength = sizeof(kKeySequence) / sizeof(kKeySequence[0]);
}  // namespace

Game::Game(std::pair<std::string, Scene*> firstScene, bool showSplashScenes)
    : lastFpsTime(glfwGetTime()),
      showSplashScenes(showSplashScenes),
      mouse(Mouse::getInstance()),
      keyboard(Keyboard::getInstance()) {
    GLFWwindow* window = glfwGetCurrentContext();
    if (window != nullptr) glfwGetWindowSize(window, &viewportWidth, &viewportHeight);
    // The first scene is stored under its key even when splash scenes run first, so the last
    // splash can switch to it by name.
    scenes[firstScene.first] = firstScene.second;
    if (!showSplashScenes) {
        currentSceneKey = firstScene.first;
        currentScene = firstScene.second;
        return;
    }
    currentSceneKey = "QUARNEL2_SPLASH";
    auto* engineSplash = new SceneSplash(this);
    auto* makerSplash = new SceneTarnwick(this);
    engineSplash->nextScene = "TARNWICK_SPLASH";
    makerSplash->nextScene = firstScene.first;
    currentScene = engineSplash;
    scenes["QUARNEL2_SPLASH"] = engineSplash;
    scenes["TARNWICK_SPLASH"] = makerSplash;
}

Game::~Game() {
    // Every scene left in the table is deleted here, including a current scene that is still
    // registered.
    for (auto& entry : scenes) delete entry.second;
    scenes.clear();
    currentSceneKey.clear();
    newSceneKey.clear();
}

void Game::runFrame() {
    double now = glfwGetTime();
    // lastTime starts at 0, so the first call adds the whole time since GLFW started and usually
    // runs a frame at once. For example, with a target of 1/60 s and 0.05 s elapsed, one frame
    // runs and about 0.033 s stays in the accumulator, so the next call runs one more frame.
    accumulator += now - lastTime;
    lastTime = now;
    if (accumulator < frameStep.targetFrameDuration) return;
    accumulator -= frameStep.targetFrameDuration;

    advanceStepTiming();
    glfwPollEvents();
    update(&frameStep);
    draw();
    glfwSwapBuffers(mainWindow);
    // Edges are cleared only after update and draw, so a press or release is seen for exactly one
    // frame.
    keyboard->clearFrameEdges();
    mouse->clearFrameEdges();
    isRunning = !glfwWindowShouldClose(mainWindow);
    // Applied last, so the scene that asked for the switch has finished its update and render
    // before it may be deleted.
    performPendingSwitch();
}

void Game::performPendingSwitch() {
    if (!switchingScene) return;
    if (deleteOldScene) {
        scenes.erase(currentSceneKey);
        delete currentScene;
    }
    currentSceneKey = newSceneKey;
    // The key was checked to exist when the switch was requested; operator[] would otherwise
    // insert a null scene.
    currentScene = scenes[currentSceneKey];
    switchingScene = false;
    newSceneKey = "";
}

void Game::update(Step* step) {
    if (printFps) countFrames();
    sequenceToggledThisFrame = false;
    advanceKeySequence();
    if (currentScene != nullptr) currentScene->update(step);
}

void Game::advanceKeySequence() {
    // sequenceState indexes the key expected next. For example, at state 2 only a DOWN release
    // moves it to 3, and the tenth release flips the toggle and starts over.
    if (!keyboard->keyJustReleased(kKeySequence[sequenceState])) return;
    ++sequenceState;
    if (sequenceState == kKeySequenceLength) {
        sequenceToggle = !sequenceToggle;
        sequenceToggledThisFrame = true;
        sequenceState = 0;
    }
}

void Game::countFrames() {
    ++frameCount;
    if (glfwGetTime() - lastFpsTime >= 1.0) {
        logInfo(std::to_string(frameCount) + "FPS");
        frameCount = 0;
        // Adding exactly one second keeps each count aligned to whole-second windows even when a
        // frame arrives late.
        lastFpsTime += 1.0;
    }
}

void Game::draw() {
    // The viewport and scissor follow the window size each frame, undoing any setViewport call
    // made elsewhere.
    if (autoResize) {
        int width = 0;
        int height = 0;
        glfwGetWindowSize(mainWindow, &width, &height);
        setViewport(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    }
    MatrixStack stack;
    GameRenderOptions options;
    options.shadowMapTextureId = 0;
    options.sequenceToggle = sequenceToggle;
    if (currentScene != nullptr) currentScene->render(&stack, &options);
}

void Game::setViewport(float x, float y, float width, float height) {
    viewportX = static_cast<int>(x);
    viewportY = static_cast<int>(y);
    viewportWidth = static_cast<int>(width);
    viewportHeight = static_cast<int>(height);
    glViewport(viewportX, viewportY, viewportWidth, viewportHeight);
    glScissor(viewportX, viewportY, viewportWidth, viewportHeight);
}

void Game::requestSceneSwitch(bool deleteOld, std::string key) {
    deleteOldScene = deleteOld;
    // An unknown key, or one that would delete the scene being switched to, cancels any switch
    // already pending.
    const bool known = scenes.count(key) != 0;
    // Deleting the scene being switched to would leave no current scene.
    if (!known || (deleteOld && key == currentSceneKey)) {
        if (!known) logWarning("Scene \"" + key + "\" does not exist, newSceneKey is now null");
        switchingScene = false;
        newSceneKey = "";
        return;
    }
    switchingScene = true;
    newSceneKey = key;
    logInfo("newSceneKey: " + key);
}
