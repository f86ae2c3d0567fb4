#include "core/SpriteSheetAnimation.h"

#include <cmath>
#include <cstdint>

SpriteSheetAnimation::SpriteSheetAnimation(float secondsPerFrame)
    : frameAnimation(&currentFrame), secondsPerFrame(secondsPerFrame) {
    frameAnimation.active = true;
}

void SpriteSheetAnimation::update(Step* step) {
    if (!(secondsPerFrame > 0.0f)) return;
    frameAnimation.update(step);
    currentFrame = frameAnimation.currentTween;
}

void SpriteSheetAnimation::pushFramesInRange(unsigned first, unsigned last, float frameWidth, float frameHeight,
                                             float textureWidth, float textureHeight) {
    if (last < first) return;
    for (float size : {frameWidth, frameHeight, textureWidth, textureHeight}) {
        if (!(size > 0.0f) || !std::isfinite(size)) return;
    }
    // A row must hold at least one whole cell, or wrapping to the next row
    // would never move back from the texture's right edge.
    if (textureWidth < frameWidth) return;

    const double cellsPerRow = std::trunc(static_cast<double>(textureWidth) / frameWidth);
    const float u = frameWidth / textureWidth;
    const float v = frameHeight / textureHeight;
    auto centreInside = [&](std::uint64_t column) { return (column + 0.5) * frameWidth < textureWidth; };
    // Only called for a column whose centre lies past the right edge, so the
    // column is at least a row's count of whole cells.
    auto wrap = [&](std::uint64_t column) { return column - static_cast<std::uint64_t>(cellsPerRow); };

    const std::uint64_t count = static_cast<std::uint64_t>(last) - first + 1;
    std::uint64_t column = first;
    std::uint64_t row = 0;
    while (!centreInside(column)) {
        column = wrap(column);
        ++row;
    }

    std::uint64_t appended = 0;
    while (appended < count) {
        while (centreInside(column) && appended < count) {
            frames.emplace_back(column * u, row * v, u, v);
            frameAnimation.tweens.push_back(new Tween<unsigned long>(secondsPerFrame, 1, Easing::LINEAR));
            ++column;
            ++appended;
        }
        if (!centreInside(column)) {
            ++row;
            column = wrap(column);
        }
    }
}
