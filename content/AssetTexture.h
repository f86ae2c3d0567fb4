#pragma once
// An image texture asset, uploaded (with mipmaps) when it is built; its pixels
// stay in memory. Needs the GL context.

#include "content/Asset.h"

class Texture;

class AssetTexture : public Asset {
public:
    // Owned; not auto-released, so holders' releases never delete it.
    Texture* texture = nullptr;

    // An image that does not decode raises the texture's exception.
    explicit AssetTexture(const Json::Value& json);
    ~AssetTexture() override;

    AssetTexture(const AssetTexture&) = delete;
    AssetTexture& operator=(const AssetTexture&) = delete;
};
