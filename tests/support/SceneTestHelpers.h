#pragma once
// Helpers for tests that run whole frames: a scene that draws its graph into
// an off-screen frame buffer and copies it to the window, as the game's
// scenes do, and the component shaders those tests draw with.

#include <string>

#include <GL/glew.h>
#include <glm/vec4.hpp>

#include "core/Game.h"
#include "core/MatrixStack.h"
#include "core/RenderOptions.h"
#include "core/Transform.h"
#include "render/OrthographicCamera.h"
#include "render/RenderSurface.h"
#include "render/Scene.h"
#include "render/StandardFrameBuffer.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderComponentDiffuse.h"
#include "render/shader/ShaderComponentMVP.h"
#include "render/shader/ShaderComponentTexture.h"

inline const std::string kDefaultSurfaceShaderBase =
    std::string(SOURCE_ROOT) + "/assets/engine basics/DefaultRenderSurface";

class WindowScene : public Scene {
public:
    StandardFrameBuffer* screenBuffer;
    RenderSurface* screenSurface;
    glm::vec4 clearColour{0.0f, 0.0f, 1.0f, 1.0f};

    explicit WindowScene(Game* game)
        : Scene(game),
          screenBuffer(new StandardFrameBuffer(true)),
          screenSurface(new RenderSurface(new Shader(false, true, kDefaultSurfaceShaderBase))) {
        // Whole texels, so the copy is exact.
        screenSurface->magFilter = GL_NEAREST;
        screenSurface->minFilter = GL_NEAREST;
    }

    ~WindowScene() override {
        delete screenSurface;
        delete screenBuffer;
    }

    void render(MatrixStack* stack, RenderOptions* options) override {
        screenBuffer->resize(static_cast<unsigned>(game->viewportWidth), static_cast<unsigned>(game->viewportHeight));
        glBindFramebuffer(GL_FRAMEBUFFER, screenBuffer->frameBufferId);
        glClearColor(clearColour.r, clearColour.g, clearColour.b, clearColour.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        Scene::render(stack, options);
        screenSurface->render(screenBuffer->channels.at(0).id, 0);
    }

    // An orthographic camera made active, placed at the origin.
    OrthographicCamera* useOrthographicCamera(float left, float right, float bottom, float top) {
        auto* camera = new OrthographicCamera(left, right, bottom, top, -10.0f, 100.0f);
        cameras.push_back(camera);
        childTransform->addChild(camera, true);
        activeCamera = camera;
        return camera;
    }

    // Places a node under a wrapper Transform at the given position and scale.
    Transform* place(NodeChild* node, glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
        Transform* wrapper = childTransform->addChild(node, true);
        wrapper->translate(position, false);
        wrapper->scale(scale, false);
        return wrapper;
    }
};

// A game whose only scene is a WindowScene; the game deletes it.
struct SceneGame {
    Game game{{"scene", nullptr}, false};
    WindowScene* scene;

    SceneGame() : scene(new WindowScene(&game)) {
        game.scenes["scene"] = scene;
        game.currentScene = scene;
    }

    // One frame's update and draw, without the event poll and the swap.
    void frame(Step* step) {
        game.update(step);
        game.draw();
    }
};

// Compiled, not loaded, auto-releasing: MVP then Texture, so meshes show
// their vertex colours (or their textures).
inline ComponentShaderBase* makeTexturedShader() {
    auto* shader = new ComponentShaderBase(true);
    shader->components.push_back(new ShaderComponentMVP(shader));
    shader->components.push_back(new ShaderComponentTexture(shader));
    shader->compileShader();
    return shader;
}

// As makeTexturedShader, lit by the scene's lights through a Diffuse component.
inline ComponentShaderBase* makeDiffuseShader() {
    auto* shader = new ComponentShaderBase(true);
    shader->components.push_back(new ShaderComponentMVP(shader));
    shader->components.push_back(new ShaderComponentTexture(shader));
    shader->components.push_back(new ShaderComponentDiffuse(shader));
    shader->compileShader();
    return shader;
}
