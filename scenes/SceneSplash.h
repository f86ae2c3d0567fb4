#pragma once
// The engine's own logo scene, shown ahead of a game's first scene when the
// game asks for splash scenes. The logo is rendered off-screen and copied to
// the window through a surface whose texture coordinates scroll, so the
// picture spins like a slot-machine reel: it fades in while the spin slows to
// a stop, holds, spins off again and fades out; after 10.5 seconds (or when
// Enter is released) the scene asks the game to switch to nextScene.

#include <string>

#include "render/Scene.h"
#include "ui/UILayer.h"

class ComponentShaderBase;
class MeshEntity;
class RenderSurface;
class Shader;
class ShaderComponentHsv;
class StandardFrameBuffer;

class SceneSplash : public Scene {
public:
    ComponentShaderBase* mainShader;
    // Owned by mainShader; its value is the picture's brightness.
    ShaderComponentHsv* hsvComponent;
    Shader* surfaceShader;
    RenderSurface* screenSurface;
    StandardFrameBuffer* screenFrameBuffer;
    // Set by the game.
    std::string nextScene;
    UILayer uiLayer;
    MeshEntity* logo;
    // Seconds of frame time since the first update.
    float timer;

    // Needs a current GL context and the logo files under "assets/".
    explicit SceneSplash(Game* game);
    ~SceneSplash() override;

    void update(Step* step) override;
    void render(MatrixStack* stack, RenderOptions* options) override;
    void load() override;
    void unload() override;
};
