/*
 * Helpers that both splash scenes call. Some are for construction: adding a camera, loading a
 * registered texture and taking a model's first mesh. Others run each frame, ending update and
 * rendering, and the rest load, unload and delete the parts each scene owns.
 */
#include "scenes/SplashSteps.h"

#include <vector>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "core/Engine.h"
#include "core/Game.h"
#include "core/Keyboard.h"
#include "core/RenderOptions.h"
#include "core/ResourceRegistry.h"
#include "core/Transform.h"
#include "render/ObjLoader.h"
#include "render/PerspectiveCamera.h"
#include "render/RenderSurface.h"
#include "render/Scene.h"
#include "render/StandardFrameBuffer.h"
#include "render/Texture.h"
#include "render/TriMesh.h"
#include "ui/UILayer.h"

PerspectiveCamera* addSplashCamera(Scene* scene, glm::vec3 offset, float yaw, float pitch) {
    auto* camera = new PerspectiveCamera();
    // The camera's firstParent() is what offset moves here and what the arrow keys move later.
    scene->childTransform->addChild(camera, true);
    scene->cameras.push_back(camera);
    camera->farClip = 1000.0f;
    camera->nearClip = 0.001f;
    camera->firstParent()->translate(offset);
    camera->yaw = yaw;
    camera->pitch = pitch;
    // Already facing its way, so the camera does not swing round at the start.
    const glm::quat orientation = camera->calcOrientation();
    camera->childTransform->setOrientation(orientation);
    camera->lastOrientation = orientation;
    scene->activeCamera = camera;
    return camera;
}

Texture* registeredLogoTexture(const std::string& path) {
    auto* texture = new Texture(path, true, false, true);
    texture->load();
    ResourceRegistry::resources.push_back(texture);
    return texture;
}

MeshInterface* firstMeshOf(const std::string& path) {
    std::vector<TriMesh*> meshes = loadMeshesFromObj(path);
    TriMesh* first = meshes.at(0);
    // at(0) throws for a model with no meshes before anything is deleted. Every further mesh is
    // deleted here, so the caller owns only the first.
    for (std::size_t i = 1; i < meshes.size(); ++i) delete meshes[i];
    return first;
}

void finishSplashUpdate(Scene* scene, const std::string& nextScene, UILayer& layer, Step* step) {
    Keyboard* keyboard = scene->keyboard;
    if (keyboard->keyJustReleased(GLFW_KEY_ENTER)) scene->game->requestSceneSwitch(true, nextScene);

    Camera* camera = scene->activeCamera;
    Transform* wrapper = camera->firstParent();
    // Each key moves the camera one whole vector per update, not scaled by step time, so its speed
    // follows the frame rate.
    if (keyboard->keyPressedOrHeld(GLFW_KEY_UP)) wrapper->translate(camera->forwardVectorRotated);
    if (keyboard->keyPressedOrHeld(GLFW_KEY_DOWN)) wrapper->translate(-camera->forwardVectorRotated);
    if (keyboard->keyPressedOrHeld(GLFW_KEY_LEFT)) wrapper->translate(-camera->rightVectorRotated);
    if (keyboard->keyPressedOrHeld(GLFW_KEY_RIGHT)) wrapper->translate(camera->rightVectorRotated);

    // The call is qualified so it runs the base update instead of dispatching back to the scene's
    // own update, which is what called this function.
    scene->Scene::update(step);

    int width = 0;
    int height = 0;
    glfwGetWindowSize(mainWindow, &width, &height);
    // The layer is sized to the window every frame, while renderSplash sizes the frame buffer to
    // the game's viewport.
    layer.resize(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
    layer.update(step);
}

void renderSplash(Scene* scene, StandardFrameBuffer* buffer, RenderSurface* surface, UILayer& layer,
                  MatrixStack* stack, RenderOptions* options) {
    // A hidden scene draws nothing, not even the layer.
    if (!scene->visible) return;
    buffer->resize(static_cast<unsigned>(scene->game->viewportWidth), static_cast<unsigned>(scene->game->viewportHeight));
    glBindFramebuffer(GL_FRAMEBUFFER, buffer->frameBufferId);
    const glm::vec4& clear = options->clearColor;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Qualified for the same reason as in finishSplashUpdate: a virtual call would land back in
    // the scene's render.
    scene->Scene::render(stack, options);
    surface->render(buffer->channels.at(0).id, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    layer.render(stack, options);
}

void deleteUnlessHeld(NodeResource* resource) {
    // A count of 0 or -1 both mean no holder; a resource with autoRelease unset is left alone.
    if ((resource->referenceCount == 0 || resource->referenceCount == -1) && resource->autoRelease) delete resource;
}

void loadSplashParts(RenderSurface* surface, StandardFrameBuffer* buffer, UILayer& layer) {
    surface->load();
    // A frame buffer makes new objects on every load; the ones it has would leak.
    if (!buffer->loaded) buffer->load();
    layer.load();
}

void unloadSplashParts(RenderSurface* surface, StandardFrameBuffer* buffer, UILayer& layer) {
    // Unloads in the reverse of loadSplashParts's order.
    layer.unload();
    buffer->unload();
    surface->unload();
}
