#pragma once
// A font asset: the face is opened when the asset is built (FreeType must be
// running); its glyphs are not loaded.

#include "content/Asset.h"

class Font;

class AssetFont : public Asset {
public:
    // Owned; not auto-released.
    Font* font = nullptr;

    explicit AssetFont(const Json::Value& json);
    ~AssetFont() override;

    AssetFont(const AssetFont&) = delete;
    AssetFont& operator=(const AssetFont&) = delete;
};
