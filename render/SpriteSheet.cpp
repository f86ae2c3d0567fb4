/*
 * Holds one counted texture and owns the animations cut from it, deleting them and releasing the
 * texture when destroyed.
 */
#include "render/SpriteSheet.h"

#include "core/Log.h"
#include "core/SpriteSheetAnimation.h"
#include "render/Texture.h"

SpriteSheet::SpriteSheet(Texture* texture) : texture(texture) { ++texture->referenceCount; }

SpriteSheet::~SpriteSheet() {
    for (auto& entry : animations) delete entry.second;
    animations.clear();
    texture->release();
}

bool SpriteSheet::addAnimation(SpriteSheetAnimation* animation, std::string name) {
    // emplace leaves an existing entry in place, so a duplicate name returns false.
    if (!animations.emplace(name, animation).second) {
        logError("Animation with name \"" + name + "\" already exists; not added.");
        return false;
    }
    return true;
}

void SpriteSheet::addAnimationFromFrames(unsigned firstFrame, unsigned lastFrame, float frameWidth,
                                         float frameHeight, float secondsPerFrame, std::string name) {
    auto* animation = new SpriteSheetAnimation(secondsPerFrame);
    // The grid is laid over the texture's width and height as they stand at this call.
    animation->pushFramesInRange(firstFrame, lastFrame, frameWidth, frameHeight, static_cast<float>(texture->width),
                                 static_cast<float>(texture->height));
    // Nobody else holds the animation made here.
    if (!addAnimation(animation, name)) delete animation;
}

void SpriteSheet::load() {
    // Loading or unloading the sheet only passes through to its texture.
    texture->load();
    loaded = true;
}

void SpriteSheet::unload() {
    texture->unload();
    loaded = false;
}
