#include "ui/UILayer.h"

#include <memory>
#include <stdexcept>

#include <GL/glew.h>

#include "core/MatrixStack.h"
#include "core/Mouse.h"
#include "core/RenderOptions.h"
#include "core/Transform.h"
#include "physics/BulletDebugDrawer.h"
#include "physics/BulletWorld.h"
#include "render/MeshInterface.h"
#include "render/Sprite.h"
#include "render/Texture.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderComponentMVP.h"
#include "render/shader/ShaderComponentTexture.h"

namespace {

const char* const kCursorPicture = "assets/engine basics/cursor.png";
constexpr float kCursorSize = 32.0f;

}  // namespace

UILayer::UILayer(float left, float right, float bottom, float top)
    : NodeUI(new BulletWorld(0.0f, -9.8f, 0.0f), true),
      rayCallback(std::make_unique<btCollisionWorld::AllHitsRayResultCallback>(rayFrom, rayTo)),
      mouse(Mouse::getInstance()),
      camera(left, right, bottom, top, -1000.0f, 1000.0f),
      debugDrawer(new BulletDebugDrawer(world->world)),
      shader(new ComponentShaderBase(true)),
      cameraRoot(new Transform()) {
    rayFromTransform.setIdentity();
    rayToTransform.setIdentity();
    shader->components.push_back(new ShaderComponentTexture(shader));
    shader->components.push_back(new ShaderComponentMVP(shader));
    shader->compileShader();
    ++shader->referenceCount;

    cameraRoot->addChild(&camera, true);

    debugDrawer->setDebugMode(0);
    world->world->setDebugDrawer(debugDrawer);
    childTransform->addChild(debugDrawer, false);
}

UILayer::~UILayer() {
    shader->release();

    // The camera is a member: take it out of the wrapper before the wrapper
    // would delete it.
    Transform* cameraWrapper = camera.firstParent();
    cameraWrapper->removeChild(&camera);
    delete cameraRoot;

    // The elements go first (each takes its body out), then the world, which
    // nothing else owns. The world takes the bodies of the nodes still built on
    // it (the layer's own, and those of elements taken out of the layer or
    // never added, which belong to their callers) and clears their pointers to
    // it, this layer's included.
    world->world->setDebugDrawer(nullptr);
    delete childTransform;
    childTransform = nullptr;
    ownsChildTransform = false;
    BulletWorld* own = world;
    delete own;
}

void UILayer::resize(float left, float right, float bottom, float top) {
    camera.left = left;
    camera.right = right;
    camera.bottom = bottom;
    camera.top = top;
    setWidth(right - left);
    setHeight(top - bottom);
}

void UILayer::update(Step* step) {
    // A listener of an element may delete the layer itself (a pop-up that
    // closes); then nothing of it is left to pick with.
    const std::weak_ptr<char> alive = eventManager.lifetimeWatch();
    childTransform->update(step);
    if (alive.expired()) return;
    if (childTransform->children.empty() || childTransform->children.back() != debugDrawer) {
        childTransform->addChild(debugDrawer, false);
    }
    if (mouseEnabled) {
        const auto mx = static_cast<float>(mouse->x);
        const auto my = static_cast<float>(mouse->y);
        rayFrom = btVector3(mx, my, -1000.0f);
        rayTo = btVector3(mx, my, 1000.0f);
        rayFromTransform.setIdentity();
        rayFromTransform.setOrigin(rayFrom);
        rayToTransform.setIdentity();
        rayToTransform.setOrigin(rayTo);
        rayCallback = std::make_unique<btCollisionWorld::AllHitsRayResultCallback>(rayFrom, rayTo);
        hitTest(this);
    }
    if (mouseIndicator != nullptr) {
        mouseIndicator->firstParent()->translate(static_cast<float>(mouse->x), static_cast<float>(mouse->y), 0.0f,
                                                 false);
    }
}

void UILayer::hitTest(NodeChild* node) {
    auto* element = dynamic_cast<NodeUI*>(node);
    if (element != nullptr && element->mouseEnabled && element->shape != nullptr && element->body != nullptr) {
        rayCallback = std::make_unique<btCollisionWorld::AllHitsRayResultCallback>(rayFrom, rayTo);
        btCollisionWorld::rayTestSingle(rayFromTransform, rayToTransform, element->body, element->shape,
                                        element->body->getWorldTransform(), *rayCallback);
        element->rayHit = rayCallback->hasHit();
    }
    if (auto* entity = dynamic_cast<Entity*>(node)) {
        if (entity->childTransform != nullptr) hitTest(entity->childTransform);
    } else if (auto* transform = dynamic_cast<Transform*>(node)) {
        for (std::size_t i = 0; i < transform->children.size(); ++i) hitTest(transform->children[i]);
    }
}

void UILayer::render(MatrixStack* stack, RenderOptions* options) {
    if (!visible) return;
    const bool depthWasOn = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    glDisable(GL_DEPTH_TEST);
    Shader* overrideShader = options->overrideShader;

    const glm::mat4 view = stack->viewMatrix;
    const glm::mat4 projection = stack->projectionMatrix;
    stack->pushMatrix();
    stack->projectionMatrix = camera.getProjectionMatrix();
    stack->viewMatrix = camera.getViewMatrix();
    stack->vpDirty = true;
    stack->mvpDirty = true;

    if (visible) childTransform->render(stack, options);

    stack->viewMatrix = view;
    stack->projectionMatrix = projection;
    stack->vpDirty = true;
    stack->mvpDirty = true;
    stack->popMatrix();

    options->overrideShader = overrideShader;
    if (depthWasOn) glEnable(GL_DEPTH_TEST);
}

Sprite* UILayer::addMouseIndicator() {
    if (mouseIndicator != nullptr) throw std::runtime_error("mouse already exists");
    mouseIndicator = new Sprite(shader);
    childTransform->addChild(mouseIndicator, true);

    auto* picture = new Texture(kCursorPicture, true, true, true);
    picture->load();
    ++picture->referenceCount;
    MeshInterface* quad = mouseIndicator->mesh;
    quad->textures.push_back(picture);

    mouseIndicator->firstParent()->scale(kCursorSize, kCursorSize, 1.0f, true);
    quad->magFilter = GL_NEAREST;
    quad->minFilter = GL_NEAREST;
    // The picture's top-left corner becomes the sprite's origin, which the
    // update puts on the mouse position.
    for (Vertex& vertex : quad->vertices) {
        vertex.x += 0.5f;
        vertex.y -= 0.5f;
    }
    quad->dirty = true;
    return mouseIndicator;
}
