/*
 * Animates the maker's two-piece logo from a clock that runs at twice the frame time. After a
 * one-unit pause, elasticHeight drives both the wrapper's height and its turn about x. fadeAt
 * drives the HSV component's saturation and value, and dropAt later lifts the logo and drops it
 * away. The constructor builds a shader from MVP, texture, diffuse and HSV components, a camera,
 * the logo under a scaled and raised wrapper, and one point light. Drawing and the per-frame keys
 * go through the shared splash steps.
 */
#include "scenes/SceneTarnwick.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/Game.h"
#include "core/Step.h"
#include "core/Transform.h"
#include "render/MeshEntity.h"
#include "render/MeshInterface.h"
#include "render/PointLight.h"
#include "render/RenderSurface.h"
#include "render/StandardFrameBuffer.h"
#include "render/Texture.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderComponentDiffuse.h"
#include "render/shader/ShaderComponentHsv.h"
#include "render/shader/ShaderComponentMVP.h"
#include "render/shader/ShaderComponentTexture.h"
#include "scenes/SplashSteps.h"

namespace {
const char* const kSurfaceShader = "assets/engine basics/DefaultRenderSurface";
const char* const kBodyModel = "assets/engine basics/tarnwick-logo-body.obj";
const char* const kEmblemModel = "assets/engine basics/tarnwick-logo-emblem.obj";
const char* const kLogoTexture = "assets/engine basics/tarnwick-logo-tex.png";

// In timer units; at double speed this is four seconds.
constexpr float kSwitchTime = 8.0f;
constexpr float kDegreesToRadians = 0.017453292f;

// Elastic ease-out of the height from -30 to 0 over 3 timer units: a sine of
// period 1.2 whose amplitude halves every 0.3.
float elasticHeight(float f) {
    // This comes to 30 × 2^(-10u) × sin((f - 1.02) × 2π / 1.2). For example, f = 1.5 gives u = 0.5
    // and 0.9375 × sin(144°) ≈ 0.55.
    if (f == 0.0f) return -30.0f;
    const float u = f / 3.0f;
    if (u == 1.0f) return 0.0f;
    const auto wave = static_cast<float>(std::sin(static_cast<double>((3.0f * u - 1.02f) * 6.283184f / 1.2f)));
    const auto decay = static_cast<float>(std::pow(2.0, static_cast<double>(-10.0f * u)));
    return wave * (decay * 30.0f) + 30.0f - 30.0f;
}

// Ease-in-out quintic from 0 to 1 over 0.75 timer units (beyond that it
// climbs past 1; callers clamp).
float fadeAt(float f) {
    // f = 0.1875 gives g = 0.5 and 0.5 × 0.03125 ≈ 0.016; f = 0.75 gives g = 2 and exactly 1.
    const float g = f / 0.375f;
    if (g < 1.0f) return 0.5f * std::pow(g, 5.0f);
    return (std::pow(g - 2.0f, 5.0f) + 2.0f) * 0.5f;
}

// From t = 5: a short rise, then a fall that leaves the picture.
float dropAt(float t) {
    // The value is positive, a rise, until z = 0.75 / 1.75 ≈ 0.43, then falls quickly: t = 5.3
    // gives 0.16, t = 6.5 gives -10 and t = 8 gives -110.
    if (!(t - 1.0f > 4.0f)) return 0.0f;
    const float z = std::max(t - 5.0f, 0.0f) / 1.5f;
    return -(1.75f * z - 0.75f) * (10.0f * z * z);
}

MeshEntity* texturedLogoPiece(const char* model, ComponentShaderBase* shader, Texture* texture) {
    auto* piece = new MeshEntity(firstMeshOf(model), shader, true);
    piece->mesh->textures.push_back(texture);
    // Each piece counts the shared texture, so building both raises its count by two.
    ++texture->referenceCount;
    piece->mesh->dirty = true;
    return piece;
}
}  // namespace

SceneTarnwick::SceneTarnwick(Game* game)
    : Scene(game),
      mainShader(new ComponentShaderBase(true)),
      hsvComponent(new ShaderComponentHsv(mainShader, 0.0f, 1.0f, 1.0f)),
      surfaceShader(new Shader(false, true, kSurfaceShader)),
      screenSurface(new RenderSurface(surfaceShader)),
      screenFrameBuffer(new StandardFrameBuffer(true)),
      uiLayer(0.0f, 0.0f, 0.0f, 0.0f),
      logoRoot(nullptr),
      logoBody(nullptr),
      logoEmblem(nullptr),
      timer(0.0f) {
    mainShader->components.push_back(new ShaderComponentMVP(mainShader));
    mainShader->components.push_back(new ShaderComponentTexture(mainShader));
    mainShader->components.push_back(new ShaderComponentDiffuse(mainShader));
    mainShader->components.push_back(hsvComponent);
    mainShader->compileShader();

    addSplashCamera(this, glm::vec3(0.1f, -5.0f, 18.0f), 90.0f, 15.0f);

    Texture* logoTexture = registeredLogoTexture(kLogoTexture);

    uiLayer.addMouseIndicator();

    logoRoot = new Entity();
    // update reaches this wrapper again through logoRoot->firstParent() and moves and turns it
    // every frame.
    Transform* logoWrapper = childTransform->addChild(logoRoot, true);
    logoWrapper->scale(10.0f, 10.0f, 10.0f);
    logoWrapper->translate(0.0f, 10.0f, 0.0f);

    logoBody = texturedLogoPiece(kBodyModel, mainShader, logoTexture);
    logoEmblem = texturedLogoPiece(kEmblemModel, mainShader, logoTexture);
    logoRoot->childTransform->addChild(logoBody, false);
    logoRoot->childTransform->addChild(logoEmblem, false);
    // Lowers both pieces by 0.9 inside the wrapper; update never changes this offset.
    logoRoot->childTransform->translate(0.0f, -0.9f, 0.0f);

    auto* light = new PointLight(glm::vec3(1.0f, 1.0f, 1.0f), 0.5f, 0.001f, -1.0f);
    lights.push_back(light);
    childTransform->addChild(light, true)->translate(0.0f, 10.0f, 0.0f);
}

SceneTarnwick::~SceneTarnwick() {
    deleteUnlessHeld(mainShader);
    deleteUnlessHeld(screenSurface);
    deleteUnlessHeld(screenFrameBuffer);
}

void SceneTarnwick::update(Step* step) {
    timer = static_cast<float>(step->deltaTime * 2.0 + static_cast<double>(timer));
    const float t = timer;
    // Nothing moves during the first timer unit, which is half a second: f stays 0, the height
    // stays -30 and the fade stays 0.
    const float f = std::max(t - 1.0f, 0.0f);

    const float a = elasticHeight(f);
    const float e = fadeAt(f);

    Transform* wrapper = logoRoot->firstParent();
    // Half of 3a degrees in radians, used for a quaternion about x (glm takes w first). At the
    // start a = -30, which gives a -90 degree turn and h = -45 degrees.
    const float h = 3.0f * a * kDegreesToRadians * 0.5f;
    wrapper->setOrientation(glm::quat(std::cos(h), std::sin(h), 0.0f, 0.0f));

    hsvComponent->value = std::min(e, 1.0f);
    hsvComponent->makeDirty();
    hsvComponent->saturation = std::min(e, 1.0f);
    hsvComponent->makeDirty();

    const float b = dropAt(t);
    // At rest (a = 0, b = 0) this gives height 10, the same as the translation at construction. At
    // the start, a = -30 gives y = -20 and z = -10.
    wrapper->translate(0.0f, b + a + 10.0f, (b + a) / 3.0f, false);

    if (t > kSwitchTime) game->requestSceneSwitch(true, nextScene);

    finishSplashUpdate(this, nextScene, uiLayer, step);
}

void SceneTarnwick::render(MatrixStack* stack, RenderOptions* options) {
    renderSplash(this, screenFrameBuffer, screenSurface, uiLayer, stack, options);
}

void SceneTarnwick::load() {
    Scene::load();
    loadSplashParts(screenSurface, screenFrameBuffer, uiLayer);
}

void SceneTarnwick::unload() {
    unloadSplashParts(screenSurface, screenFrameBuffer, uiLayer);
    Scene::unload();
}
