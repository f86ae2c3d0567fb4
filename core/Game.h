#pragma once
// The main loop: a table of named scenes, one current scene updated and drawn
// once per fixed-step frame, deferred scene switching, the viewport, frame
// counting and a ten-key sequence toggle.

#include <map>
#include <string>
#include <utility>

#include "core/NodeUpdatable.h"

class Keyboard;
class Mouse;
class Scene;

// Key of the pending scene switch; empty when none is pending.
extern std::string newSceneKey;

class Game : public NodeUpdatable {
public:
    double accumulator = 0.0;
    double lastTime = 0.0;
    double lastFpsTime;
    int frameCount = 0;
    bool showSplashScenes;
    Mouse* mouse;
    Keyboard* keyboard;
    bool isRunning = true;
    bool printFps = true;
    Scene* currentScene = nullptr;
    std::string currentSceneKey;
    std::map<std::string, Scene*> scenes;
    bool switchingScene = false;
    bool deleteOldScene = false;
    bool autoResize = true;
    int viewportX = 0;
    int viewportY = 0;
    int viewportWidth = 0;
    int viewportHeight = 0;
    int sequenceState = 0;
    bool sequenceToggle = false;
    bool sequenceToggledThisFrame = false;

    Game(std::pair<std::string, Scene*> firstScene, bool showSplashScenes);
    ~Game() override;

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void update(Step* step) override;
    virtual void draw();
    virtual void setViewport(float x, float y, float width, float height);

    // Runs at most one frame: only when a whole target frame of real time has
    // accumulated since the frames already run.
    void runFrame();
    void requestSceneSwitch(bool deleteOld, std::string key);
    void saveScreenshot();
    void countFrames();

private:
    void advanceKeySequence();
    void performPendingSwitch();
};
