#pragma once
// Base of every screen: an entity whose child Transform is the root of the
// scene graph, with its game, cameras (one active) and lights.

#include <vector>

#include "core/Entity.h"

class Camera;
class Game;
class Keyboard;
class Light;
class Mouse;

class Scene : public Entity {
public:
    Game* game;
    Mouse* mouse;
    Keyboard* keyboard;
    Camera* activeCamera = nullptr;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;

    explicit Scene(Game* game);
    ~Scene() override;

    void update(Step* step) override;
    void render(MatrixStack* stack, RenderOptions* options) override;
};
