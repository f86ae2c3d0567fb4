#pragma once
// A rectangle of a texture in pixels (left, top, width, height; top counted
// from the texture's first row) that sprites turn into quad size and texture
// coordinates. Holds one counted reference to its texture.

#include "core/NodeResource.h"

class Texture;

class TextureSampler : public NodeResource {
public:
    Texture* texture;
    float width;
    float height;
    float u;
    float v;

    TextureSampler(Texture* texture, float width, float height, float u, float v);
    ~TextureSampler() override;

    TextureSampler(const TextureSampler&) = delete;
    TextureSampler& operator=(const TextureSampler&) = delete;

    void load() override;
    void unload() override;
};
