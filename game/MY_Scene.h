#pragma once
// One run of Ombrel: a side view in which the dude runs along the ground to a
// flag 200 units away while X is held, lit by a light that travels with him,
// under an orthographic camera that follows him, on a Box2D world. A UI layer
// on top shows a full-screen picture ("INTRO" during the run, "END" after
// it) and the X and Z keys as they are held. Every restart builds a new scene.

#include <string>

#include "render/Scene.h"
#include "ui/UILayer.h"

class Box2DDebugDrawer;
class Box2DSprite;
class Box2DWorld;
class ComponentShaderBase;
class Flag;
class NodeUI;
class OrthographicCamera;
class PointLight;
class RenderSurface;
class Shader;
class Sprite;
class StandardFrameBuffer;

class MY_Scene : public Scene {
public:
    Shader* surfaceShader;
    RenderSurface* screenSurface;
    StandardFrameBuffer* screenFrameBuffer;
    // The dude and the flag.
    ComponentShaderBase* baseShader;
    // The ground, textured from its world position.
    ComponentShaderBase* worldUvShader;
    OrthographicCamera* camera;
    // Follows the dude; its ambient term eases toward the level's wave.
    PointLight* light;
    // X is held during the run in this frame.
    bool running;
    bool gameOver;
    // Outlives the bodies of the scene graph.
    Box2DWorld* box2dWorld;
    // Left switched off.
    Box2DDebugDrawer* box2dDebugDrawer;
    UILayer uiLayer;
    Sprite* xButton;
    Sprite* zButton;
    Flag* flag;
    NodeUI* overlay;
    // 1 to 11.
    int level;
    // The dude's picture was moved 2 units down on reaching level 10.
    bool dudeLowered;
    Box2DSprite* dude;
    Box2DSprite* ground;

    // Needs a current GL context and GameResources::scenario. Stores the game
    // without calling it.
    explicit MY_Scene(Game* game);
    ~MY_Scene() override;

    // The rules of the run, then the scene graph and the UI layer.
    void update(Step* step) override;
    // The world into the off-screen buffer, that to the window, then the UI.
    void render(MatrixStack* stack, RenderOptions* options) override;
    void load() override;
    void unload() override;

private:
    void endRun();
    void restart(Step* step);
};
