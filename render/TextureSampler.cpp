/*
 * Ties a sampler's lifetime and loading to its texture: one counted reference from construction
 * until release() in the destructor, and the texture loaded and unloaded before the sampler.
 */
#include "render/TextureSampler.h"

#include "render/Texture.h"

TextureSampler::TextureSampler(Texture* texture, float width, float height, float u, float v)
    : NodeResource(true), texture(texture), width(width), height(height), u(u), v(v) {
    ++texture->referenceCount;
}

TextureSampler::~TextureSampler() { texture->release(); }

void TextureSampler::load() {
    texture->load();
    NodeResource::load();
}

void TextureSampler::unload() {
    texture->unload();
    NodeResource::unload();
}
