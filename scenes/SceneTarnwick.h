#pragma once
// The maker's logo scene, shown after the engine's splash and ahead of the
// game's first scene. A lit logo in two pieces (a name plate and an emblem)
// swings into place with an elastic wobble in height and about the x axis
// while its colours fade in, rests, then rears up and drops away. Its timer
// runs at twice the frame time; after four seconds (or when Enter is
// released) the scene asks the game to switch to nextScene. It draws like
// SceneSplash, without the scrolling.

#include <string>

#include "render/Scene.h"
#include "ui/UILayer.h"

class ComponentShaderBase;
class MeshEntity;
class RenderSurface;
class Shader;
class ShaderComponentHsv;
class StandardFrameBuffer;

class SceneTarnwick : public Scene {
public:
    ComponentShaderBase* mainShader;
    // Owned by mainShader; saturation and value follow the fade-in.
    ShaderComponentHsv* hsvComponent;
    Shader* surfaceShader;
    RenderSurface* screenSurface;
    StandardFrameBuffer* screenFrameBuffer;
    // Set by the game.
    std::string nextScene;
    UILayer uiLayer;
    // Carries both pieces; its wrapper is moved and turned every update.
    Entity* logoRoot;
    MeshEntity* logoBody;
    MeshEntity* logoEmblem;
    // Twice the frame time since the first update.
    float timer;

    // Needs a current GL context and the logo files under "assets/".
    explicit SceneTarnwick(Game* game);
    ~SceneTarnwick() override;

    void update(Step* step) override;
    void render(MatrixStack* stack, RenderOptions* options) override;
    void load() override;
    void unload() override;
};
