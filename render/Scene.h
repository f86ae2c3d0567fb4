#pragma once
// Base of every screen: an entity whose child Transform is the root of the
// scene graph. It knows its game and the input singletons, lists its cameras
// (one active; a default perspective camera from the start) and lights, which
// live in its graph, and owns what its extra passes need: depth, normals and
// shadow frame buffers, a depth and a normals shader, and a blur shader drawn
// through a full-screen surface. Derived scenes decide where the picture goes
// and call update and render for the common work.

#include <vector>

#include "core/Entity.h"

class BlurShader;
class Camera;
class ComponentShaderBase;
class Game;
class Keyboard;
class Light;
class Mouse;
class RenderSurface;
class StandardFrameBuffer;

class Scene : public Entity {
public:
    StandardFrameBuffer* depthBuffer;
    StandardFrameBuffer* normalsBuffer;
    StandardFrameBuffer* shadowBuffer;
    ComponentShaderBase* depthShader;
    BlurShader* blurShader;
    ComponentShaderBase* normalsShader;
    // Holds the counted reference to blurShader.
    RenderSurface* shadowSurface;
    Game* game;
    Mouse* mouse;
    Keyboard* keyboard;
    // Must not be null while the scene renders.
    Camera* activeCamera;
    // Not owning: cameras and lights live in the scene graph.
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;

    // Needs a current GL context; loads no shader.
    explicit Scene(Game* game);
    ~Scene() override;

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Saves a screenshot when F12 was pressed in this frame, then updates the
    // graph. Derived scenes do their own work first.
    void update(Step* step) override;
    // Renders the graph into the bound frame buffer through the active camera
    // with the scene's lights, then marks every light clean.
    void render(MatrixStack* stack, RenderOptions* options) override;
    void load() override;
    void unload() override;

    // Renders the depth into depthBuffer and blurs it into shadowBuffer, whose
    // texture becomes the options' shadow map (options must be
    // GameRenderOptions for that).
    virtual void renderShadows(MatrixStack* stack, RenderOptions* options);
    // Renders the scene's depth (as grey) into depthBuffer. Every pass first
    // fits its buffer to the game's viewport.
    virtual void renderDepth(MatrixStack* stack, RenderOptions* options);
    // Renders the scene's normals (as colours) into normalsBuffer.
    virtual void renderNormals(MatrixStack* stack, RenderOptions* options);

private:
    // Stores the viewport size in the buffer and remakes it when it differs.
    void fitToViewport(StandardFrameBuffer* buffer);
    void renderPass(StandardFrameBuffer* buffer, ComponentShaderBase* shader, MatrixStack* stack,
                    RenderOptions* options);
};
