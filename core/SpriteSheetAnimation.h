#pragma once
// Plays frame rectangles cut from a texture grid, one frame per
// secondsPerFrame, wrapping to the first; sprites show the current frame.

#include <vector>

#include "core/Animation.h"
#include "core/NodeUpdatable.h"
#include "core/Rectangle.h"

class SpriteSheetAnimation : public NodeUpdatable {
public:
    // Declared ahead of frameAnimation, which reads it as its start value.
    unsigned long currentFrame = 0;
    Animation<unsigned long> frameAnimation;
    std::vector<vesk::Rectangle> frames;
    float secondsPerFrame;

    explicit SpriteSheetAnimation(float secondsPerFrame);

    // frameAnimation targets currentFrame inside this object.
    SpriteSheetAnimation(const SpriteSheetAnimation&) = delete;
    SpriteSheetAnimation& operator=(const SpriteSheetAnimation&) = delete;

    // Does nothing unless secondsPerFrame is positive: frames that take no time
    // would never let the animation catch up with the clock.
    void update(Step* step) override;

    // Appends the grid cells first to last, numbered row by row, and a tween
    // of one frame for each. Appends nothing when the range is reversed or the
    // sizes cannot form a row of at least one whole cell.
    void pushFramesInRange(unsigned first, unsigned last, float frameWidth, float frameHeight, float textureWidth,
                           float textureHeight);
};
