/*
 * Creates the entry's texture and loads it at once. A load that throws deletes the texture before
 * rethrowing, because a half-built asset's destructor never runs.
 */
#include "content/AssetTexture.h"

#include "render/Texture.h"

namespace {
const Asset::FileKind kTextureFiles{"NO_TEXTURE", "assets/textures/", "assets/engine basics/img_tessik.jpg",
                                    "Loaded texture without a src: Tessik substitution in effect."};
}

AssetTexture::AssetTexture(const Json::Value& json) : Asset(json) {
    texture = new Texture(filePath(json, kTextureFiles), true, false, true);
    try {
        texture->load();
    } catch (...) {
        delete texture;
        throw;
    }
}

AssetTexture::~AssetTexture() { delete texture; }
