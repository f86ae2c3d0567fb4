/*
 * Runs a scene's graph and its extra passes. The constructor makes the depth, normals and shadow
 * buffers, compiles the depth and normals shaders from their components, and gives the blur shader
 * to the full-screen surface; load and unload pass through these and then the graph. render sets
 * the depth and blend state, hands the options the lights and draws the graph through the active
 * camera. Each pass fits its buffer to the viewport, binds it, swaps its shader in as the options'
 * override, draws with render, then restores the override and binds frame buffer 0.
 */
#include "render/Scene.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "core/Game.h"
#include "core/GameRenderOptions.h"
#include "core/Keyboard.h"
#include "core/MatrixStack.h"
#include "core/Mouse.h"
#include "core/RenderOptions.h"
#include "core/Transform.h"
#include "render/Light.h"
#include "render/PerspectiveCamera.h"
#include "render/RenderSurface.h"
#include "render/StandardFrameBuffer.h"
#include "render/shader/BlurShader.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderComponentDepth.h"
#include "render/shader/ShaderComponentMVP.h"
#include "render/shader/ShaderComponentNormals.h"

namespace {
// Deletes a counted resource the scene made, unless another holder still
// counts it.
template <typename Resource>
void deleteUnlessHeld(Resource* resource) {
    // A count of 0 or -1 with auto release set deletes the resource; any other count leaves it to
    // its other holders.
    if ((resource->referenceCount == 0 || resource->referenceCount == -1) && resource->autoRelease) delete resource;
}
}  // namespace

Scene::Scene(Game* game)
    : depthBuffer(new StandardFrameBuffer(true)),
      normalsBuffer(new StandardFrameBuffer(true)),
      shadowBuffer(new StandardFrameBuffer(true)),
      depthShader(new ComponentShaderBase(true)),
      blurShader(new BlurShader()),
      normalsShader(new ComponentShaderBase(true)),
      shadowSurface(new RenderSurface(blurShader)),
      game(game),
      mouse(Mouse::getInstance()),
      keyboard(Keyboard::getInstance()),
      activeCamera(new PerspectiveCamera()) {
    cameras.push_back(activeCamera);
    // The default camera joins the graph, where the scene's cameras live.
    childTransform->addChild(activeCamera, true);
    // Only the MVP component places the vertices; without it the passes
    // would draw nothing.
    normalsShader->components.push_back(new ShaderComponentMVP(normalsShader));
    normalsShader->components.push_back(new ShaderComponentNormals(normalsShader));
    normalsShader->compileShader();
    depthShader->components.push_back(new ShaderComponentMVP(depthShader));
    depthShader->components.push_back(new ShaderComponentDepth(depthShader));
    depthShader->compileShader();
}

Scene::~Scene() {
    // The lists do not own their entries, so they are only emptied; the cameras and lights stay
    // with the graph.
    cameras.clear();
    lights.clear();
    activeCamera = nullptr;
    deleteUnlessHeld(depthBuffer);
    deleteUnlessHeld(shadowBuffer);
    deleteUnlessHeld(depthShader);
    deleteUnlessHeld(normalsShader);
    deleteUnlessHeld(normalsBuffer);
    // Deleting the surface gives back its reference to the blur shader.
    if (shadowSurface != nullptr) delete shadowSurface;
}

void Scene::update(Step* step) {
    if (keyboard->keyJustPressed(GLFW_KEY_F12)) game->saveScreenshot();
    childTransform->update(step);
}

void Scene::render(MatrixStack* stack, RenderOptions* options) {
    if (!visible) return;
    glEnable(GL_SCISSOR_TEST);
    if (options->depthEnabled) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    if (options->alphaBlending) {
        glEnable(GL_ALPHA_TEST);
        glEnable(GL_BLEND);
        // This is the usual alpha blend: a source with alpha 0.25 keeps 75% of what is already
        // there.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBlendEquation(GL_FUNC_ADD);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
    // This points at this scene's list, so the options also see lights added later.
    options->lights = &lights;
    stack->pushMatrix();
    // The graph starts from an identity matrix with the active camera; the push and pop leave the
    // caller's matrix as it was.
    stack->resetCurrentMatrix();
    stack->setCamera(activeCamera);
    childTransform->render(stack, options);
    stack->popMatrix();
    // The flags are cleared only after the whole graph has drawn, so every node drawn in this
    // frame sees them as they were.
    for (Light* light : lights) light->lightDirty = false;
}

namespace {
// A frame buffer makes new objects on every load; giving back the ones it
// holds first keeps them from being lost.
void remake(StandardFrameBuffer* buffer) {
    if (buffer->loaded) buffer->unload();
    buffer->load();
}
}  // namespace

void Scene::load() {
    shadowSurface->load();
    depthShader->load();
    remake(shadowBuffer);
    remake(depthBuffer);
    normalsShader->load();
    remake(normalsBuffer);
    childTransform->load();
    loaded = true;
}

void Scene::unload() {
    depthBuffer->unload();
    shadowBuffer->unload();
    depthShader->unload();
    shadowSurface->unload();
    normalsShader->unload();
    normalsBuffer->unload();
    childTransform->unload();
    loaded = false;
}

void Scene::fitToViewport(StandardFrameBuffer* buffer) {
    buffer->resize(static_cast<unsigned>(game->viewportWidth), static_cast<unsigned>(game->viewportHeight));
}

void Scene::renderPass(StandardFrameBuffer* buffer, ComponentShaderBase* shader, MatrixStack* stack,
                       RenderOptions* options) {
    // The caller's override is saved and put back after the pass, so a pass leaves the options as
    // it found them.
    Shader* previousOverride = options->overrideShader;
    fitToViewport(buffer);
    glBindFramebuffer(GL_FRAMEBUFFER, buffer->frameBufferId);
    // Loading here lets a pass run before the scene's load and still have its buffer and program.
    if (!buffer->loaded) buffer->load();
    if (!shader->loaded) shader->load();
    shader->makeDirty();
    options->overrideShader = shader;
    // The qualified call runs this class's render, not a derived scene's override, for the pass.
    Scene::render(stack, options);
    options->overrideShader = previousOverride;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Scene::renderDepth(MatrixStack* stack, RenderOptions* options) {
    renderPass(depthBuffer, depthShader, stack, options);
}

void Scene::renderNormals(MatrixStack* stack, RenderOptions* options) {
    renderPass(normalsBuffer, normalsShader, stack, options);
}

void Scene::renderShadows(MatrixStack* stack, RenderOptions* options) {
    Shader* previousOverride = options->overrideShader;
    // The depth is drawn at the viewport size, the same size the blur then writes.
    fitToViewport(depthBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, depthBuffer->frameBufferId);
    // Drawing with a shader that has no program yet would leave the depth
    // picture empty.
    if (!depthShader->loaded) depthShader->load();
    options->overrideShader = depthShader;
    Scene::render(stack, options);

    fitToViewport(shadowBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowBuffer->frameBufferId);
    // Channel 0 of the depth buffer, the depth picture, is drawn through the blur shader into the
    // shadow buffer; this leaves blending on.
    shadowSurface->render(depthBuffer->channels.at(0).id, shadowBuffer->frameBufferId);
    // With plain RenderOptions the blurred map is still made but not handed on.
    if (auto* gameOptions = dynamic_cast<GameRenderOptions*>(options)) {
        gameOptions->shadowMapTextureId = shadowBuffer->channels.at(0).id;
    }
    options->overrideShader = previousOverride;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
