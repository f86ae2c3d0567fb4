#include "physics/Box2DWorld.h"

#include "core/Step.h"

Box2DWorld::Box2DWorld(b2Vec2 gravity) : world(new b2World(gravity)) {}

Box2DWorld::~Box2DWorld() { delete world; }

void Box2DWorld::update(Step* step) {
    accumulator = step->deltaTime;
    const double frame = step->targetFrameDuration;
    // A frame of no duration would never use up the accumulator; the whole
    // delta then goes into the one last step.
    if (frame > 0.0) {
        while (accumulator >= 2.0 * frame) {
            world->Step(static_cast<float>(frame), velocityIterations, positionIterations);
            accumulator -= frame;
        }
    }
    world->Step(static_cast<float>(accumulator), velocityIterations, positionIterations);
    accumulator = 0.0;
}
