#pragma once
// The root of one tree of UI elements and the screen-space overlay of a
// scene: an element with a Bullet world of its own for its elements'
// colliders, an orthographic camera that defines UI space (y upwards, origin
// at the bottom-left of its bounds), a mouse ray tested against every
// mouse-enabled element each update, a shader for sprites in UI space and an
// optional cursor sprite. A hit found in one update becomes the element's
// events in the next and reaches listeners in the one after.

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "render/OrthographicCamera.h"
#include "ui/NodeUI.h"

class BulletDebugDrawer;
class ComponentShaderBase;
class Sprite;

class UILayer : public NodeUI {
public:
    btVector3 rayFrom{0.0f, 0.0f, -1000.0f};
    btVector3 rayTo{0.0f, 0.0f, 1000.0f};
    btTransform rayFromTransform;
    btTransform rayToTransform;
    // Made afresh for every element tested (Bullet's callbacks cannot be
    // reset or assigned).
    std::unique_ptr<btCollisionWorld::AllHitsRayResultCallback> rayCallback;
    Mouse* mouse;
    // Owned by the layer's child Transform.
    Sprite* mouseIndicator = nullptr;
    OrthographicCamera camera;
    // Debug mode 0; always the last child of the layer's child Transform.
    BulletDebugDrawer* debugDrawer;
    // Texture then MVP; one reference held by the layer.
    ComponentShaderBase* shader;

    // The camera's bounds.
    UILayer(float left, float right, float bottom, float top);
    // Deletes the elements, then the layer's world.
    ~UILayer() override;

    UILayer(const UILayer&) = delete;
    UILayer& operator=(const UILayer&) = delete;

    // New camera bounds; the layer's size becomes their extent, so that every
    // fraction below is resolved against it again.
    void resize(float left, float right, float bottom, float top);
    // Updates the elements (which consume the previous hit test), then tests
    // the mouse ray and moves the cursor.
    void update(Step* step) override;
    // Draws the tree through the layer's camera without the depth test, in
    // tree order, and puts the stack and the GL state back as they were.
    void render(MatrixStack* stack, RenderOptions* options) override;
    // Flags every mouse-enabled element of the subtree at node that the ray
    // crosses; there is no nearest-hit choice.
    void hitTest(NodeChild* node);
    // The cursor: a 32 x 32 unit picture whose top-left corner follows the
    // mouse. Throws "mouse already exists" on a second call.
    Sprite* addMouseIndicator();

private:
    // Gives the camera the parent it expects; outside every tree.
    Transform* cameraRoot;
};
