#pragma once
// A texture-sampler asset: a rectangle of an image described by a ".def"
// file, JSON with "u", "v", "w", "h" (pixels) and "t" (the image, relative to
// the ".def" file's folder). Built loaded; needs the GL context.

#include "content/Asset.h"

class TextureSampler;

class AssetTextureSampler : public Asset {
public:
    // Owned; null when the ".def" file does not parse, which logs nothing
    // beyond what reading the file logs. Its texture is owned too.
    TextureSampler* sampler = nullptr;

    // An image that does not decode raises the texture's exception.
    explicit AssetTextureSampler(const Json::Value& json);
    ~AssetTextureSampler() override;

    AssetTextureSampler(const AssetTextureSampler&) = delete;
    AssetTextureSampler& operator=(const AssetTextureSampler&) = delete;

private:
    void deleteSampler();
};
