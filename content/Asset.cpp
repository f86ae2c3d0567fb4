/*
 * Reads the id that every asset shares and picks the concrete asset kind from "type". filePath
 * turns an entry's "src" into a path under its kind's folder, or into the placeholder when "src"
 * reads as the kind's marker, the default passed to jsonText.
 */
#include "content/Asset.h"

#include <stdexcept>

#include "content/AssetAudio.h"
#include "content/AssetFont.h"
#include "content/AssetTexture.h"
#include "content/AssetTextureSampler.h"
#include "content/JsonText.h"
#include "core/Log.h"

Asset::Asset(const Json::Value& json) : id(jsonText(json, "id", "NO_ID")) {}

std::string Asset::filePath(const Json::Value& json, const FileKind& kind) {
    const std::string src = jsonText(json, "src", kind.marker);
    if (src == kind.marker) {
        logWarning(kind.warning);
        return kind.placeholder;
    }
    // No separator is added: the folder "assets/audio/" and the src "a.ogg" give
    // "assets/audio/a.ogg".
    return kind.folder + src;
}

Asset* createAsset(const Json::Value& json) {
    const std::string type = jsonText(json, "type", "NO_TYPE");
    if (type == "texture") return new AssetTexture(json);
    if (type == "textureSampler") return new AssetTextureSampler(json);
    if (type == "audio") return new AssetAudio(json);
    if (type == "font") return new AssetFont(json);
    throw std::runtime_error("invalid asset type");
}
