/*
 * Drives a unit quad's texture coordinates from either a texture region or an animation. update
 * steps the graph first and stops if the sprite was deleted meanwhile, then advances the current
 * animation and shows its frame with the sheet's texture. setTextureSampler sizes the quad and
 * maps it to a fixed region; setSpriteSheet and playAnimation pick the animation that update uses.
 */
#include "render/Sprite.h"

#include <algorithm>
#include <memory>

#include "core/Log.h"
#include "core/SpriteSheetAnimation.h"
#include "core/Transform.h"
#include "render/MeshInterface.h"
#include "render/QuadMesh.h"
#include "render/SpriteSheet.h"
#include "render/Texture.h"
#include "render/TextureSampler.h"

// A half size of 0.5 gives a quad from -0.5 to 0.5.
Sprite::Sprite(Shader* shader) : MeshEntity(makeSquareQuadMesh(0.5f), shader, true) {}

void Sprite::update(Step* step) {
    // A UI element placed on the sprite may delete the sprite from a listener;
    // the sprite's own Transform dies with it.
    const std::weak_ptr<char> alive = childTransform->lifetimeWatch();
    childTransform->update(step);
    if (alive.expired()) return;
    // A sprite whose sheet was taken away keeps its last frame.
    if (currentAnimation == nullptr || spriteSheet == nullptr || !animationEnabled) return;
    mesh->dirty = true;
    currentAnimation->update(step);
    setUvs(currentAnimation->frames.at(currentAnimation->currentFrame));
    // Every held texture is released and the sheet's texture is then held with its own count, so
    // the mesh ends each update with that one texture.
    while (!mesh->textures.empty()) {
        Texture* last = mesh->textures.back();
        mesh->textures.pop_back();
        last->release();
    }
    ++spriteSheet->texture->referenceCount;
    mesh->textures.push_back(spriteSheet->texture);
}

void Sprite::setTextureSampler(TextureSampler* sampler) {
    Texture* texture = sampler->texture;
    // The count is raised before the old texture is released, so passing the texture already at
    // slot 0 keeps its count above zero.
    ++texture->referenceCount;
    if (mesh->textures.empty()) {
        mesh->textures.push_back(texture);
    } else {
        Texture* replaced = mesh->textures.at(0);
        mesh->textures.at(0) = texture;
        replaced->release();
    }

    const Texture* first = mesh->textures.at(0);
    // Example: a 256x128 texture and a 32x32 region at (64,0) give d = 256, u from 0.25 to 0.375,
    // v from 0 to 0.125 and a half size of 0.0625.
    const float d = static_cast<float>(std::max(first->width, first->height));
    const float u0 = sampler->u / d;
    const float v0 = sampler->v / d;
    const float u1 = (sampler->u + sampler->width) / d;
    const float v1 = (sampler->v + sampler->height) / d;
    const float halfWidth = (sampler->width / d) / 2.0f;
    const float halfHeight = (sampler->height / d) / 2.0f;
    const float corners[4][4] = {
        {u0, v0, -halfWidth, halfHeight},
        {u1, v0, halfWidth, halfHeight},
        {u1, v1, halfWidth, -halfHeight},
        {u0, v1, -halfWidth, -halfHeight},
    };
    for (unsigned i = 0; i < 4; ++i) {
        Vertex& vertex = mesh->vertices.at(i);
        vertex.u = corners[i][0];
        vertex.v = corners[i][1];
        vertex.x = corners[i][2];
        vertex.y = corners[i][3];
    }
    mesh->dirty = true;
}

void Sprite::setSpriteSheet(SpriteSheet* sheet, std::string animationName) {
    spriteSheet = sheet;
    playAnimation(animationName);
}

void Sprite::playAnimation(std::string name) {
    if (spriteSheet != nullptr) {
        auto found = spriteSheet->animations.find(name);
        if (found != spriteSheet->animations.end()) {
            currentAnimation = found->second;
            return;
        }
    }
    logError("Animation with name \"" + name + "\" does not exist.");
}

void Sprite::setUvs(vesk::Rectangle rectangle) {
    // This is the same order as the quad's corners: top-left, top-right, bottom-right,
    // bottom-left.
    const vesk::Point corners[4] = {rectangle.getTopLeft(), rectangle.getTopRight(), rectangle.getBottomRight(),
                                    rectangle.getBottomLeft()};
    for (unsigned i = 0; i < 4; ++i) {
        Vertex& vertex = mesh->vertices.at(i);
        vertex.u = corners[i].x;
        vertex.v = corners[i].y;
    }
}
