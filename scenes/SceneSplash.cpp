/*
 * The constructor compiles a shader from MVP, texture and HSV components, places the camera, and
 * loads the logo's mesh and texture. Each update turns the scene clock into two values. A
 * brightness goes into the HSV component, and a scroll goes into the v coordinates of the screen
 * surface's four corners. Drawing, loading, unloading and the per-frame keys go through the shared
 * splash steps.
 */
#include "scenes/SceneSplash.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/Game.h"
#include "core/Step.h"
#include "core/Transform.h"
#include "render/MeshEntity.h"
#include "render/MeshInterface.h"
#include "render/RenderSurface.h"
#include "render/StandardFrameBuffer.h"
#include "render/Texture.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderComponentHsv.h"
#include "render/shader/ShaderComponentMVP.h"
#include "render/shader/ShaderComponentTexture.h"
#include "scenes/SplashSteps.h"

namespace {
const char* const kSurfaceShader = "assets/engine basics/DefaultRenderSurface";
const char* const kLogoModel = "assets/engine basics/Quarnel2_logo.obj";
const char* const kLogoTexture = "assets/engine basics/Quarnel2_logo-tex.png";

// This is where brightness reaches 0 and the scroll reaches -25, so the switch is requested as the
// picture goes dark.
constexpr float kSwitchTime = 10.5f;

// Brightness: a quintic fade-in over the first 4 seconds, full until 9.5,
// then (1 - w)^2 down to 0 at 10.5.
float brightnessAt(float t) {
    if (t < 4.0f) return std::pow(std::max(t, 0.0f) * 0.25f, 5.0f);
    const float w = std::max(t - 9.5f, 0.0f);
    // (w - 2)w + 1 equals (1 - w)^2; t = 10 gives w = 0.5 and brightness 0.25.
    return (w - 2.0f) * w + 1.0f;
}

// Scroll in picture heights: an ease-out cubic to -50 over 6 seconds, then
// (from 8 seconds) an ease-in quintic to -25 at 10.5. Both -50 and 0 are
// whole pictures, so the change of curve at 7 seconds does not show.
float scrollAt(float t) {
    if (t <= 7.0f) {
        const float s = std::min(t, 6.0f) / 6.0f - 1.0f;
        // s runs from -1 to 0, so this climbs from 0 to -50; t = 3 gives s = -0.5 and -(-0.125 +
        // 1) × 50 = -43.75.
        return -(s * s * s + 1.0f) * 50.0f;
    }
    // This stays at 0 from 7 to 8 seconds; t = 9.25 gives u = 0.5 and -25 × 0.03125 ≈ -0.78.
    const float u = std::max(t - 8.0f, 0.0f) / 2.5f;
    return -25.0f * std::pow(u, 5.0f);
}
}  // namespace

SceneSplash::SceneSplash(Game* game)
    : Scene(game),
      mainShader(new ComponentShaderBase(true)),
      hsvComponent(new ShaderComponentHsv(mainShader, 0.0f, 1.0f, 1.0f)),
      surfaceShader(new Shader(false, true, kSurfaceShader)),
      screenSurface(new RenderSurface(surfaceShader)),
      screenFrameBuffer(new StandardFrameBuffer(true)),
      uiLayer(0.0f, 0.0f, 0.0f, 0.0f),
      logo(nullptr),
      timer(0.0f) {
    mainShader->components.push_back(new ShaderComponentMVP(mainShader));
    mainShader->components.push_back(new ShaderComponentTexture(mainShader));
    // Kept in hsvComponent as well as in the list, so update can set its value every frame.
    mainShader->components.push_back(hsvComponent);
    mainShader->compileShader();

    addSplashCamera(this, glm::vec3(-18.5f, -2.0f, 17.36f), 60.0f, -4.0f);

    Texture* logoTexture = registeredLogoTexture(kLogoTexture);

    uiLayer.addMouseIndicator();

    logo = new MeshEntity(firstMeshOf(kLogoModel), mainShader, true);
    childTransform->addChild(logo, true)->scale(25.0f, 25.0f, 25.0f);
    logo->mesh->textures.push_back(logoTexture);
    ++logoTexture->referenceCount;
}

SceneSplash::~SceneSplash() {
    deleteUnlessHeld(mainShader);
    deleteUnlessHeld(screenSurface);
    deleteUnlessHeld(screenFrameBuffer);
}

void SceneSplash::update(Step* step) {
    timer = static_cast<float>(static_cast<double>(timer) + step->deltaTime);
    const float t = timer;

    // Brightness drops by 0 to 0.099 and the scroll shifts by 0 to 0.0049 picture heights each
    // frame, so the picture flickers and shakes.
    const float flicker = static_cast<float>(std::rand() % 100) / 1000.0f;
    const float brightness = brightnessAt(t) - flicker;
    const float jitter = static_cast<float>(std::rand() % 50) / 10000.0f;
    const float scroll = scrollAt(t) + jitter;

    std::vector<Vertex>& corners = screenSurface->vertices;
    // Corners 0 and 1 sit one unit above corners 2 and 3, so the surface shows one picture height
    // of texture; scroll -43.75 gives v = -42.75 and -43.75.
    corners.at(0).v = scroll + 1.0f;
    corners.at(1).v = scroll + 1.0f;
    corners.at(2).v = scroll;
    corners.at(3).v = scroll;
    screenSurface->dirty = true;

    hsvComponent->value = brightness;
    hsvComponent->makeDirty();

    if (t > kSwitchTime) game->requestSceneSwitch(true, nextScene);

    finishSplashUpdate(this, nextScene, uiLayer, step);
}

void SceneSplash::render(MatrixStack* stack, RenderOptions* options) {
    renderSplash(this, screenFrameBuffer, screenSurface, uiLayer, stack, options);
}

void SceneSplash::load() {
    // Scene parts load first and unload last, so the splash parts sit inside them.
    Scene::load();
    loadSplashParts(screenSurface, screenFrameBuffer, uiLayer);
}

void SceneSplash::unload() {
    unloadSplashParts(screenSurface, screenFrameBuffer, uiLayer);
    Scene::unload();
}
