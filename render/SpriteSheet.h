#pragma once
// One texture and a table of named frame animations cut from it; sprites
// select an animation by name and show its current frame.

#include <map>
#include <string>

#include "core/NodeLoadable.h"

class SpriteSheetAnimation;
class Texture;

class SpriteSheet : public NodeLoadable {
public:
    // Owned.
    std::map<std::string, SpriteSheetAnimation*> animations;
    // One counted reference.
    Texture* texture;

    explicit SpriteSheet(Texture* texture);
    ~SpriteSheet() override;

    SpriteSheet(const SpriteSheet&) = delete;
    SpriteSheet& operator=(const SpriteSheet&) = delete;

    // Takes the animation under a new name; a taken name keeps the first one
    // and makes an error entry. Returns whether the animation was stored (the
    // caller keeps one that was not).
    bool addAnimation(SpriteSheetAnimation* animation, std::string name);
    // Frames firstFrame to lastFrame of a grid of frameWidth x frameHeight
    // pixel cells over the texture.
    void addAnimationFromFrames(unsigned firstFrame, unsigned lastFrame, float frameWidth, float frameHeight,
                                float secondsPerFrame, std::string name);

    void load() override;
    void unload() override;
};
