/*
 * Reads the sampler definition file named by "src", builds a texture from the image it names and a
 * sampler over the given rectangle, then loads the sampler. The asset owns both, and deleteSampler
 * deletes them in order on a failed load or on destruction.
 */
#include "content/AssetTextureSampler.h"

#include "content/JsonText.h"
#include "core/FileUtils.h"
#include "core/JsonDocument.h"
#include "render/Texture.h"
#include "render/TextureSampler.h"

namespace {
const char* const kPlaceholderImage = "assets/engine basics/img_tessik.jpg";
// This uses the same marker as textures, so only a "src" that is absent or equals "NO_TEXTURE"
// takes the placeholder definition.
const Asset::FileKind kDefinitionFiles{"NO_TEXTURE", "assets/textures/", "assets/engine basics/img_tessik.jpg.def",
                                       "Could not parse texture sampler definition, using tessik default"};

// The text of path up to its last separator, either kind; all of it when it
// has none.
std::string folderOf(const std::string& path) {
    const std::string::size_type separator = path.find_last_of("/\\");
    // For example, "assets/textures/ui/a.def" gives "assets/textures/ui"; the caller appends "/".
    return separator == std::string::npos ? path : path.substr(0, separator);
}
}  // namespace

AssetTextureSampler::AssetTextureSampler(const Json::Value& json) : Asset(json) {
    const std::string definitionPath = filePath(json, kDefinitionFiles);
    Json::Value definition;
    std::string ignoredErrors;
    // A definition that does not parse leaves sampler null and the asset still built.
    if (!parseJsonDocument(readFile(definitionPath), definition, ignoredErrors)) return;

    const float u = definition.get("u", 0).asFloat();
    const float v = definition.get("v", 0).asFloat();
    const float w = definition.get("w", 256).asFloat();
    const float h = definition.get("h", 256).asFloat();
    const std::string image =
        definition.isMember("t") ? folderOf(definitionPath) + "/" + jsonText(definition["t"]) : kPlaceholderImage;

    sampler = new TextureSampler(new Texture(image, true, false, true), w, h, u, v);
    try {
        sampler->load();
    } catch (...) {
        deleteSampler();
        throw;
    }
}

AssetTextureSampler::~AssetTextureSampler() { deleteSampler(); }

void AssetTextureSampler::deleteSampler() {
    if (sampler == nullptr) return;
    // The texture does not auto-release, so the sampler's release leaves it.
    Texture* texture = sampler->texture;
    delete sampler;
    delete texture;
    sampler = nullptr;
}
