#pragma once
// The goal of the run: a static 16 x 16 physics sprite waving the four frames
// of the texture "FLAG". Its own fixture is a sensor; the scene adds a solid
// one once the flag is placed.

#include "physics/Box2DSprite.h"

class Box2DWorld;
class Shader;

class Flag : public Box2DSprite {
public:
    Flag(Box2DWorld* world, Shader* shader);
    // Deletes the flag's sprite sheet, which nothing else holds.
    ~Flag() override;
};
