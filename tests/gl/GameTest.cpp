/*
 * GPU tests of Game covering viewport and scissor setup, the key sequence toggle, scene switch
 * requests, runFrame and the destructor. RecordingScene counts its update and render calls and
 * appends its name to deletedScenes when destroyed, so the tests can check both how many times a
 * scene ran and the order in which scenes were deleted. Keyboard is a singleton shared by every
 * test, so SetUp clears its held keys and frame edges along with deletedScenes. releaseInFrame
 * copies one event-poll cycle: a key release, one update, then the edges cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.h"
#include "core/Keyboard.h"
#include "core/Step.h"
#include "render/Scene.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"

namespace {
// Scene names in the order their destructors ran. SetUp empties it.
std::vector<std::string> deletedScenes;

class RecordingScene : public Scene {
public:
    RecordingScene(Game* game, std::string name) : Scene(game), name(std::move(name)) {}
    // Records the deletion so tests can check which scenes Game deleted and in what order.
    ~RecordingScene() override { deletedScenes.push_back(name); }

    void update(Step*) override { ++updates; }
    void render(MatrixStack*, RenderOptions*) override { ++renders; }

    std::string name;
    int updates = 0;
    int renders = 0;
};

class GameGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        deletedScenes.clear();
        // Keys held or released by an earlier test would otherwise carry into this one through the
        // singleton.
        Keyboard::getInstance()->keysDown.clear();
        Keyboard::getInstance()->clearFrameEdges();
    }

    // Releases `key` in a frame of its own, as the event poll would.
    static void releaseInFrame(Game& game, int key) {
        Keyboard::getInstance()->keyUpListener(key);
        game.update(&frameStep);
        // Clearing the edges after the update means each release is seen in one frame only.
        Keyboard::getInstance()->clearFrameEdges();
    }
};
}  // namespace

TEST_F(GameGl, SetViewportTruncatesAndAppliesViewportAndScissor) {
    Game game({"first", nullptr}, false);
    EXPECT_EQ(game.viewportWidth, kWindowWidth);
    EXPECT_EQ(game.viewportHeight, kWindowHeight);
    game.setViewport(1.9f, 2.2f, 100.7f, 50.5f);
    EXPECT_EQ(game.viewportX, 1);
    EXPECT_EQ(game.viewportY, 2);
    EXPECT_EQ(game.viewportWidth, 100);
    EXPECT_EQ(game.viewportHeight, 50);
    GLint viewport[4];
    GLint scissor[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    for (GLint* box : {viewport, scissor}) {
        EXPECT_EQ(box[0], 1);
        EXPECT_EQ(box[1], 2);
        EXPECT_EQ(box[2], 100);
        EXPECT_EQ(box[3], 50);
    }
    game.draw();
    EXPECT_EQ(game.viewportWidth, kWindowWidth) << "draw fits the viewport to the window";
}

// UP UP DOWN X DOWN LEFT RIGHT LEFT RIGHT B A: the stray X neither resets nor advances the
// sequence. Only the final A sets the toggle, and the state returns to 0.
TEST_F(GameGl, KeySequenceIgnoresOtherKeysAndTogglesOnce) {
    Game game({"first", nullptr}, false);
    const int keys[] = {GLFW_KEY_UP,   GLFW_KEY_UP,    GLFW_KEY_DOWN,  GLFW_KEY_X, GLFW_KEY_DOWN, GLFW_KEY_LEFT,
                        GLFW_KEY_RIGHT, GLFW_KEY_LEFT, GLFW_KEY_RIGHT, GLFW_KEY_B, GLFW_KEY_A};
    for (int key : keys) {
        EXPECT_FALSE(game.sequenceToggle);
        releaseInFrame(game, key);
    }
    EXPECT_TRUE(game.sequenceToggle);
    EXPECT_TRUE(game.sequenceToggledThisFrame);
    EXPECT_EQ(game.sequenceState, 0);
    // The next update clears the toggled-this-frame flag but leaves the toggle set.
    game.update(&frameStep);
    EXPECT_FALSE(game.sequenceToggledThisFrame);
    EXPECT_TRUE(game.sequenceToggle);
}

// Two releases of UP before one update move the sequence by one step, not two.
TEST_F(GameGl, KeySequenceTakesAtMostOneStepPerUpdate) {
    Game game({"first", nullptr}, false);
    Keyboard::getInstance()->keyUpListener(GLFW_KEY_UP);
    Keyboard::getInstance()->keyUpListener(GLFW_KEY_UP);
    game.update(&frameStep);
    EXPECT_EQ(game.sequenceState, 1);
}

// newSceneKey is not a Game member; it is shared state that the request writes. The failed request
// clears both the pending switch and the key, yet still stores its own delete flag of true over
// the earlier false.
TEST_F(GameGl, FailedRequestCancelsAnEarlierOneAndKeepsTheDeleteFlag) {
    Game game({"a", nullptr}, false);
    game.scenes["b"] = new RecordingScene(&game, "b");
    game.requestSceneSwitch(false, "b");
    EXPECT_TRUE(game.switchingScene);
    EXPECT_EQ(newSceneKey, "b");
    LogCapture log;
    game.requestSceneSwitch(true, "missing");
    EXPECT_FALSE(game.switchingScene);
    EXPECT_EQ(newSceneKey, "");
    EXPECT_TRUE(game.deleteOldScene);
    EXPECT_TRUE(log.has(LogLevel::Warning, "Scene \"missing\" does not exist, newSceneKey is now null"));
}

// The switch is applied at the end of the frame: scene a is updated, then deleted and removed from
// the map, and b becomes current without having been updated.
TEST_F(GameGl, SwitchHappensAfterTheFrameThatRequestedIt) {
    auto* game = new Game({"a", nullptr}, false);
    auto* a = new RecordingScene(game, "a");
    auto* b = new RecordingScene(game, "b");
    game->scenes["a"] = a;
    game->currentScene = a;
    game->scenes["b"] = b;
    game->requestSceneSwitch(true, "b");
    game->runFrame();
    EXPECT_EQ(game->currentScene, b);
    EXPECT_EQ(game->currentSceneKey, "b");
    EXPECT_EQ(game->scenes.count("a"), 0u);
    EXPECT_EQ(deletedScenes, std::vector<std::string>{"a"});
    EXPECT_EQ(b->updates, 0) << "the new scene's first update comes in the next frame";
    EXPECT_FALSE(game->switchingScene);
    delete game;
}

// A deleting switch to the scene that is already current neither deletes nor replaces it. The
// scene is deleted later, by the Game destructor.
TEST_F(GameGl, DeletingSwitchToTheCurrentSceneKeepsIt) {
    auto* game = new Game({"a", nullptr}, false);
    auto* a = new RecordingScene(game, "a");
    game->scenes["a"] = a;
    game->currentScene = a;
    game->requestSceneSwitch(true, "a");
    game->runFrame();
    EXPECT_EQ(game->currentScene, a);
    EXPECT_TRUE(deletedScenes.empty());
    EXPECT_EQ(a->updates, 1);
    delete game;
    EXPECT_EQ(deletedScenes, std::vector<std::string>{"a"});
}

TEST_F(GameGl, FirstRunFrameRunsOneFrameOnTheCurrentScene) {
    auto* game = new Game({"only", nullptr}, false);
    auto* scene = new RecordingScene(game, "only");
    game->scenes["only"] = scene;
    game->currentScene = scene;
    // frameStep is shared by the tests, so it is reset before this first frame.
    frameStep = Step();
    game->runFrame();
    EXPECT_EQ(scene->updates, 1);
    EXPECT_EQ(scene->renders, 1);
    EXPECT_TRUE(game->isRunning);
    delete game;
}

// Scenes are deleted in the sorted order of their keys (b, m, z), not the order in which they were
// added.
TEST_F(GameGl, DestructorDeletesEverySceneInKeyOrder) {
    auto* game = new Game({"m", nullptr}, false);
    for (const char* key : {"z", "m", "b"}) game->scenes[key] = new RecordingScene(game, key);
    delete game;
    EXPECT_EQ(deletedScenes, (std::vector<std::string>{"b", "m", "z"}));
}
