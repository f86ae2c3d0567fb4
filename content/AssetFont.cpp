/*
 * Opens the entry's font file, or the placeholder face, at the size given by "size" (24 when
 * absent), and deletes it with the asset.
 */
#include "content/AssetFont.h"

#include "render/Font.h"

namespace {
const Asset::FileKind kFontFiles{"NO_FONT", "assets/fonts/", "assets/engine basics/OpenSans-Regular.ttf",
                                 "Loaded font without a src: Open Sans substitution in effect."};
}

AssetFont::AssetFont(const Json::Value& json) : Asset(json) {
    const std::string path = filePath(json, kFontFiles);
    const int size = json.get("size", 24).asInt();
    font = new Font(path, size, false);
}

AssetFont::~AssetFont() { delete font; }
