// The rules of the run: MY_Scene's per-frame update and its render.
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/AssetTexture.h"
#include "content/Scenario.h"
#include "core/Engine.h"
#include "core/Game.h"
#include "core/Keyboard.h"
#include "core/RenderOptions.h"
#include "core/SpriteSheetAnimation.h"
#include "core/Step.h"
#include "core/Transform.h"
#include "game/Flag.h"
#include "game/GameResources.h"
#include "game/LevelCurve.h"
#include "game/MY_Scene.h"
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

namespace {
// The share of the remaining distance the camera and the light close in one
// frame.
constexpr float kEasing = 0.01f;

glm::vec3 bodyPosition(Box2DSprite* sprite) { return sprite->meshTransform->getWorldPos(0); }

void requestClose() { glfwSetWindowShouldClose(mainWindow, GLFW_TRUE); }
}  // namespace

void MY_Scene::update(Step* step) {
    // Escape closes at once and skips the rest of this frame's update.
    if (keyboard->keyJustPressed(GLFW_KEY_ESCAPE)) {
        requestClose();
        return;
    }

    // Ten window pixels to the UI unit, and as many scene units on screen,
    // with the camera's position a third in from the left and the bottom.
    int windowWidth = 0;
    int windowHeight = 0;
    // A 1280 x 720 window gives a 128 x 72 UI; dx is 42.67 and dy 24, so the scene view spans
    // −42.67 to 85.33 across and −24 to 48 up from the camera.
    glfwGetWindowSize(mainWindow, &windowWidth, &windowHeight);
    uiLayer.resize(0.0f, static_cast<float>(static_cast<unsigned>(windowWidth) / 10u), 0.0f,
                   static_cast<float>(static_cast<unsigned>(windowHeight) / 10u));
    const float dx = (uiLayer.camera.right - uiLayer.camera.left) / 3.0f;
    const float dy = (uiLayer.camera.top - uiLayer.camera.bottom) / 3.0f;
    camera->left = uiLayer.camera.left - dx;
    camera->right = uiLayer.camera.right - dx;
    camera->bottom = uiLayer.camera.bottom - dy;
    camera->top = uiLayer.camera.top - dy;

    // Read before the world steps, so camera and ground follow where the dude began the frame.
    const glm::vec3 dudePosition = bodyPosition(dude);
    const glm::vec3 groundPosition = bodyPosition(ground);

    box2dWorld->update(step);

    const glm::vec3 cameraPosition = camera->getWorldPos(0);
    // The camera's wrapper closes 1% of the gap in x and y each frame: 50 units behind, it moves
    // 0.5.
    camera->firstParent()->translate((dudePosition.x - cameraPosition.x) * kEasing,
                                     (dudePosition.y - cameraPosition.y) * kEasing, 0.0f, true);
    // The ground moves to the dude's x each frame, keeping its height and depth, so it never ends
    // under him.
    ground->setTranslationPhysical(dudePosition.x, groundPosition.y, groundPosition.z);

    xButton->playAnimation(keyboard->keyPressedOrHeld(GLFW_KEY_X) ? "X_DOWN" : "X_UP");
    zButton->playAnimation(keyboard->keyPressedOrHeld(GLFW_KEY_Z) ? "Z_DOWN" : "Z_UP");

    if (!gameOver) {
        // X must be held on each frame for the dude to run; Z at any moment ends the run.
        running = keyboard->keyPressedOrHeld(GLFW_KEY_X);
        if (keyboard->keyPressedOrHeld(GLFW_KEY_Z)) gameOver = true;

        const float distance = std::abs(bodyPosition(flag).x - bodyPosition(dude).x);
        // At 100 units from the flag the level is 6, and levelWave(12) = 9/11 sets a speed of 8.28
        // below.
        level = levelForDistance(distance);
        const float wave = levelWave(2.0f * static_cast<float>(level));
        // Eases 1% of the way toward the wave each frame; the wave peaks at 1 on level 5.
        light->ambientCoefficient += (wave - light->ambientCoefficient) * kEasing;
        light->lightDirty = true;

        // Within about 18.18 units of the flag the dude stops and the run ends on this frame.
        if (level >= 11) running = false;
        if (level == 10 && !dudeLowered) {
            dudeLowered = true;
            // dudeLowered makes the 2-unit drop happen once per run; the dirty flag has the mesh
            // take the change.
            for (Vertex& vertex : dude->mesh->vertices) vertex.y -= 2.0f;
            dude->mesh->dirty = true;
        }
        if (level == 11) gameOver = true;

        std::string animation;
        if (running) {
            // Horizontal speed follows the wave; vertical speed is set to zero with it.
            dude->body->SetLinearVelocity(b2Vec2(wave * 10.0f + 0.1f, 0.0f));
            animation = "RUN_" + std::to_string(level);
        } else {
            dude->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            // Running again starts each cycle from its first frame.
            for (unsigned n = 1; n <= 11; ++n) {
                // at() finds all eleven, each made in makeDudeSheet.
                Animation<unsigned long>& frames = dude->spriteSheet->animations.at("RUN_" + std::to_string(n))->frameAnimation;
                frames.currentTime = 0.0f;
                frames.currentTween = 0;
                frames.currentTweenTime = 0.0f;
            }
            animation = "IDLE_" + std::to_string(level);
        }
        dude->playAnimation(animation);

        if (gameOver) endRun();
    } else if (keyboard->keyJustPressed(GLFW_KEY_X)) {
        restart(step);
    } else if (keyboard->keyJustPressed(GLFW_KEY_Z)) {
        requestClose();
    }

    Scene::update(step);
    uiLayer.update(step);
}

void MY_Scene::endRun() {
    dude->playAnimation("IDLE_11");
    dude->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    overlay->background->setVisible(true);
    // Every texture on the overlay is given back, INTRO included, before END goes on with its own
    // reference.
    std::vector<Texture*>& textures = overlay->background->mesh->textures;
    while (!textures.empty()) {
        Texture* last = textures.back();
        textures.pop_back();
        last->release();
    }
    Texture* end = GameResources::scenario->getTexture("END")->texture;
    ++end->referenceCount;
    textures.push_back(end);
}

void MY_Scene::restart(Step* step) {
    std::ostringstream text;
    // Default stream precision gives six significant digits: 12.5 stays 12.5, 1234567.8 becomes
    // 1.23457e+06.
    text << step->time;
    std::string key = text.str();
    // Six significant digits repeat after long play; an entry still in the
    // table (this scene's own among them) must not be overwritten.
    while (game->scenes.count(key) != 0) key += "'";
    // The new scene is built and filed before the switch is requested.
    game->scenes[key] = new MY_Scene(game);
    game->requestSceneSwitch(true, key);
}

void MY_Scene::render(MatrixStack* stack, RenderOptions* options) {
    options->depthEnabled = false;
    options->clearColor = glm::vec4(238.0f / 255.0f, 252.0f / 255.0f, 1.0f, 1.0f);
    // The off-screen buffer follows the viewport size each frame before it is bound and cleared.
    screenFrameBuffer->resize(static_cast<unsigned>(game->viewportWidth), static_cast<unsigned>(game->viewportHeight));
    glBindFramebuffer(GL_FRAMEBUFFER, screenFrameBuffer->frameBufferId);
    glClearColor(options->clearColor.r, options->clearColor.g, options->clearColor.b, options->clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    Scene::render(stack, options);
    // Colour channel 0 of the buffer is the texture the surface draws.
    screenSurface->render(screenFrameBuffer->channels.at(0).id, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    uiLayer.render(stack, options);
}
