/*
 * Builds one run and tears it down. The constructor compiles two component shaders, swaps the
 * default camera for an orthographic one, places the ground, the dude with the light, and the flag
 * on a Box2D world, and lays out a full-screen overlay with a bar holding the Z and X keys. The
 * sprite sheets are shared and not held by their sprites, so the destructor reads them off the
 * sprites before the graph goes. It then deletes the world and gives back the references taken at
 * the end of the constructor.
 */
#include "game/MY_Scene.h"

#include <GL/glew.h>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/AssetTexture.h"
#include "content/Scenario.h"
#include "core/SpriteSheetAnimation.h"
#include "core/Transform.h"
#include "game/Flag.h"
#include "game/GameResources.h"
#include "game/LevelCurve.h"
#include "physics/Box2DDebugDrawer.h"
#include "physics/Box2DSprite.h"
#include "physics/Box2DWorld.h"
#include "render/MeshInterface.h"
#include "render/OrthographicCamera.h"
#include "render/Plane.h"
#include "render/PointLight.h"
#include "render/RenderSurface.h"
#include "render/SpriteSheet.h"
#include "render/StandardFrameBuffer.h"
#include "render/Texture.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/Shader.h"
#include "render/shader/ShaderComponentDiffuse.h"
#include "render/shader/ShaderComponentMVP.h"
#include "render/shader/ShaderComponentTexture.h"
#include "render/shader/ShaderComponentWorldSpaceUVs.h"
#include "ui/HorizontalLinearLayout.h"

namespace {
// Side of one sprite-sheet cell in texture pixels.
constexpr float kCell = 16.0f;

// Category 1, colliding with all sixteen category bits; group 0 leaves category and mask to
// decide.
b2Filter solidFilter() {
    b2Filter filter;
    filter.categoryBits = 1;
    filter.maskBits = 0xFFFF;
    filter.groupIndex = 0;
    return filter;
}

void useNearestFilter(MeshInterface* mesh) {
    mesh->minFilter = GL_NEAREST;
    mesh->magFilter = GL_NEAREST;
}

Texture* textureOf(const char* id) { return GameResources::scenario->getTexture(id)->texture; }

// Per level n: "IDLE_n" shows the row's first cell, "RUN_n" its four cells at
// a pace that follows the level wave one level behind.
SpriteSheet* makeDudeSheet() {
    auto* sheet = new SpriteSheet(textureOf("DUDE-ANIMATION"));
    const float textureWidth = static_cast<float>(sheet->texture->width);
    const float textureHeight = static_cast<float>(sheet->texture->height);
    for (unsigned n = 1; n <= 11; ++n) {
        // Level n owns the four cells from 4(n − 1): level 3 takes cells 8 to 11, its idle picture
        // being cell 8.
        const unsigned c = 4 * (n - 1);
        auto* idle = new SpriteSheetAnimation(1.0f);
        idle->pushFramesInRange(c, c, kCell, kCell, textureWidth, textureHeight);
        // A false return means the sheet did not take the animation, so it is deleted here rather
        // than lost.
        if (!sheet->addAnimation(idle, "IDLE_" + std::to_string(n))) delete idle;

        const float w = levelWave(2.0f * static_cast<float>(n - 1));
        // The argument falls as the wave rises: level 1, wave 1/11, gets (1 − 1/22)/4 + 0.01 ≈
        // 0.249; level 6, wave 1, gets 0.135, the lowest.
        auto* run = new SpriteSheetAnimation((1.0f - w / 2.0f) / 4.0f + 0.01f);
        run->pushFramesInRange(c, c + 3, kCell, kCell, textureWidth, textureHeight);
        if (!sheet->addAnimation(run, "RUN_" + std::to_string(n))) delete run;
    }
    return sheet;
}

SpriteSheet* makeButtonSheet() {
    auto* sheet = new SpriteSheet(textureOf("BUTTONS"));
    const char* const names[] = {"X_UP", "X_DOWN", "Z_UP", "Z_DOWN"};
    for (unsigned cell = 0; cell < 4; ++cell) sheet->addAnimationFromFrames(cell, cell, kCell, kCell, 1.0f, names[cell]);
    return sheet;
}

// Both buttons get the same sheet, which the scene deletes; each is scaled to 32 on its child
// Transform.
Sprite* makeButton(Shader* shader, SpriteSheet* sheet, const char* animation) {
    auto* button = new Sprite(shader);
    button->setTextureSampler(GameResources::getSampler("BUTTON-BASE"));
    button->childTransform->scale(32.0f, 32.0f, 32.0f, true);
    button->setSpriteSheet(sheet, animation);
    useNearestFilter(button->mesh);
    return button;
}

// A null button leaves the holder empty, the gap between the two keys.
NodeUI* makeHolder(BulletWorld* world, Sprite* button) {
    auto* holder = new NodeUI(world, false);
    holder->setPixelWidth(kCell);
    holder->setPixelHeight(kCell);
    holder->background->setVisible(false);
    if (button != nullptr) holder->contents->addChild(button, true);
    return holder;
}
}  // namespace

// Gravity is 10 down the y axis; uiLayer starts with zero bounds until update sizes it.
MY_Scene::MY_Scene(Game* game)
    : Scene(game),
      surfaceShader(new Shader(false, true, "assets/engine basics/DefaultRenderSurface")),
      screenSurface(new RenderSurface(surfaceShader)),
      screenFrameBuffer(new StandardFrameBuffer(true)),
      baseShader(new ComponentShaderBase(true)),
      worldUvShader(new ComponentShaderBase(true)),
      running(false),
      gameOver(false),
      box2dWorld(new Box2DWorld(b2Vec2(0.0f, -10.0f))),
      box2dDebugDrawer(new Box2DDebugDrawer(box2dWorld)),
      uiLayer(0.0f, 0.0f, 0.0f, 0.0f) {
    baseShader->components.push_back(new ShaderComponentMVP(baseShader));
    baseShader->components.push_back(new ShaderComponentTexture(baseShader));
    baseShader->components.push_back(new ShaderComponentDiffuse(baseShader));
    baseShader->compileShader();
    worldUvShader->components.push_back(new ShaderComponentMVP(worldUvShader));
    worldUvShader->components.push_back(new ShaderComponentTexture(worldUvShader));
    auto* worldUvs = new ShaderComponentWorldSpaceUVs(worldUvShader);
    // With 0.005 on both axes, 200 world units, the length of the run, scale to 1.
    worldUvs->xMultiplier = 0.005f;
    worldUvs->yMultiplier = 0.005f;
    worldUvShader->components.push_back(worldUvs);
    worldUvShader->components.push_back(new ShaderComponentDiffuse(worldUvShader));
    worldUvShader->compileShader();

    // The default perspective camera makes way for a side view.
    Camera* defaultCamera = cameras.front();
    // The camera hangs in a wrapper Transform under the scene's; the wrapper is detached before it
    // is deleted, and the camera's entry leaves cameras with it.
    Transform* defaultCameraWrapper = defaultCamera->firstParent();
    childTransform->removeChild(defaultCameraWrapper);
    delete defaultCameraWrapper;
    cameras.erase(cameras.begin());
    // A 128 x 72 view with depth from −10 to 100; update replaces the four sides every frame.
    camera = new OrthographicCamera(-64.0f, 64.0f, -36.0f, 36.0f, -10.0f, 100.0f);
    childTransform->addChild(camera, true);
    cameras.push_back(camera);
    activeCamera = camera;

    childTransform->addChild(box2dDebugDrawer, false);
    box2dDebugDrawer->drawingEnabled = false;
    // The world reports shapes, centres of mass and joints to the drawer.
    box2dWorld->world->SetDebugDraw(box2dDebugDrawer);
    box2dDebugDrawer->AppendFlags(b2Draw::e_shapeBit);
    box2dDebugDrawer->AppendFlags(b2Draw::e_centerOfMassBit);
    box2dDebugDrawer->AppendFlags(b2Draw::e_jointBit);

    SpriteSheet* dudeSheet = makeDudeSheet();

    // The ground's picture is raised by half its height: its lower half lies
    // under the ground line, its upper half stands behind the dude.
    ground = new Box2DSprite(box2dWorld, GameResources::getSampler("GROUND"), b2_staticBody, worldUvShader, 1.0f);
    childTransform->addChild(ground, true);
    const float groundHeight = ground->getScaledHeight();
    // A ground 32 units high sits at y = −16, so its box ends at y = 0, and the picture raised by
    // 16 spans −16 to 16; its z is 5 against the dude's 0.
    ground->setTranslationPhysical(0.0f, -groundHeight / 2.0f, 5.0f);
    useNearestFilter(ground->mesh);
    ground->createFixture(solidFilter(), nullptr, false);
    for (Vertex& vertex : ground->mesh->vertices) vertex.y += ground->getScaledHeight() / 2.0f;

    // Dynamic, so gravity drops him from y = 8 onto the ground; at x = 0 he is 200 units from the
    // flag, level 1, hence IDLE_1.
    dude = new Box2DSprite(box2dWorld, GameResources::getSampler("DUDE"), b2_dynamicBody, baseShader, 1.0f);
    childTransform->addChild(dude, true);
    useNearestFilter(dude->mesh);
    dude->setSpriteSheet(dudeSheet, "IDLE_1");
    dude->createFixture(solidFilter(), nullptr, false);
    dude->setTranslationPhysical(0.0f, 8.0f, 0.0f);

    level = 1;

    light = new PointLight(glm::vec3(1.0f, 1.0f, 1.0f), 0.0f, 0.001f, -1.0f);
    lights.push_back(light);
    // Hung under the dude's mesh Transform, 8 down and 10 along z, so it travels with him.
    dude->meshTransform->addChild(light, true)->translate(0.0f, -8.0f, 10.0f, true);

    SpriteSheet* buttonSheet = makeButtonSheet();
    xButton = makeButton(uiLayer.shader, buttonSheet, "X_UP");
    zButton = makeButton(uiLayer.shader, buttonSheet, "Z_UP");

    overlay = new NodeUI(uiLayer.world, false);
    overlay->setRationalHeight(1.0f, nullptr);
    overlay->setRationalWidth(1.0f, nullptr);
    overlay->backgroundColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    Texture* intro = textureOf("INTRO");
    // The texture list holds a counted reference, given back by endRun's release.
    ++intro->referenceCount;
    overlay->background->mesh->textures.push_back(intro);
    useNearestFilter(overlay->background->mesh);

    auto* bar = new HorizontalLinearLayout(uiLayer.world);
    bar->setRationalHeight(1.0f, nullptr);
    bar->setRationalWidth(1.0f, nullptr);
    // Bottom padding as a fraction, 0.1, lifts the centred keys off the bottom edge.
    bar->paddingBottom.kind = UIUnitKind::Fraction;
    bar->paddingBottom.fraction = 0.1f;
    bar->horizontalAlignment = HorizontalAlignment::Center;

    NodeUI* xHolder = makeHolder(uiLayer.world, xButton);
    NodeUI* spacer = makeHolder(uiLayer.world, nullptr);
    NodeUI* zHolder = makeHolder(uiLayer.world, zButton);
    // Z on the left, X on the right, as on a keyboard.
    uiLayer.addChild(overlay);
    overlay->addChild(bar);
    bar->addChild(zHolder);
    bar->addChild(spacer);
    bar->addChild(xHolder);

    flag = new Flag(box2dWorld, baseShader);
    childTransform->addChild(flag, true);
    // The Flag built its own sensor fixture; the solid one follows once it stands 200 units from
    // the dude's start.
    flag->setTranslationPhysical(200.0f, 8.0f, 0.0f);
    flag->createFixture(solidFilter(), nullptr, false);

    dudeLowered = false;

    // The scene's own reference to each, matched by the releases in the destructor.
    ++baseShader->referenceCount;
    ++worldUvShader->referenceCount;
    ++screenSurface->referenceCount;
    ++surfaceShader->referenceCount;
    ++screenFrameBuffer->referenceCount;
}

MY_Scene::~MY_Scene() {
    // Sprites keep no reference to their sheets, so the sheets are taken
    // before the graph goes.
    SpriteSheet* dudeSheet = dude->spriteSheet;
    // Both buttons share one sheet, so reading it off xButton is enough.
    SpriteSheet* buttonSheet = xButton->spriteSheet;
    // Cleared so nothing that checks ownsChildTransform deletes the graph again.
    if (ownsChildTransform) {
        delete childTransform;
        childTransform = nullptr;
        ownsChildTransform = false;
    }
    // The bodies left with the graph; the world goes after them.
    delete box2dWorld;
    // The dude's sheet goes only once the dude itself is gone.
    delete dudeSheet;
    baseShader->release();
    worldUvShader->release();
    screenSurface->release();
    surfaceShader->release();
    screenFrameBuffer->release();
    // The button sprites (in uiLayer, destroyed next) only read their sheet
    // while updating.
    delete buttonSheet;
}

// Base scene first, then the surface, the frame buffer once, and the UI layer; unload takes the
// same steps in reverse.
void MY_Scene::load() {
    Scene::load();
    screenSurface->load();
    // A frame buffer makes new objects on every load; the ones it has would leak.
    if (!screenFrameBuffer->loaded) screenFrameBuffer->load();
    uiLayer.load();
}

void MY_Scene::unload() {
    uiLayer.unload();
    screenFrameBuffer->unload();
    screenSurface->unload();
    Scene::unload();
}
