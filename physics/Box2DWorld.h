#pragma once
// A Box2D world advanced by its owner once per frame. It lives outside the
// scene graph; the body nodes built on it copy their bodies into the scene.

#include <cstdint>

#include <box2d/box2d.h>

#include "core/NodeUpdatable.h"

class Box2DWorld : public virtual NodeUpdatable {
public:
    b2World* world;
    std::int32_t velocityIterations = 6;
    std::int32_t positionIterations = 2;
    // Time still to simulate inside one update; 0 between updates.
    double accumulator = 0.0;

    explicit Box2DWorld(b2Vec2 gravity);
    // Frees every body, fixture and joint still in the world.
    ~Box2DWorld() override;

    Box2DWorld(const Box2DWorld&) = delete;
    Box2DWorld& operator=(const Box2DWorld&) = delete;

    // Simulates the step's delta time in sub-steps of one target frame; the
    // last sub-step takes the remainder, so it is never shorter than one
    // target frame unless the whole delta is.
    void update(Step* step) override;
};
