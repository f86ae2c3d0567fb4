/*
 * Loads a scenario file into objects it owns: the four defaults are built first, then readContent
 * fills the characters, the conversations and the assets in that order. Each asset is filed twice,
 * under its id in `assets` and in its kind's map, so a later entry can displace an object from one
 * map while the other still holds it. fileAsset deletes a replaced object only once isFiled finds
 * it in no map, and deleteAll uses collectDisplaced to reach objects held only by a kind map.
 */
#include "content/Scenario.h"

#include <utility>
#include <vector>

#include "content/AssetAudio.h"
#include "content/AssetFont.h"
#include "content/AssetTexture.h"
#include "content/AssetTextureSampler.h"
#include "content/Character.h"
#include "content/Conversation.h"
#include "core/FileUtils.h"
#include "core/JsonDocument.h"
#include "core/Log.h"

namespace {
// The entry the defaults are built from: an object whose only member is id DEFAULT.
Json::Value defaultEntry() {
    Json::Value entry(Json::objectValue);
    entry["id"] = "DEFAULT";
    return entry;
}

// Assigns value to map[key] and returns what it replaced (null if nothing).
template <typename T>
T* assign(std::map<std::string, T*>& map, const std::string& key, T* value) {
    // map[key] inserts a null slot for a new key, so previous is null the first time a key is
    // seen.
    T*& slot = map[key];
    T* previous = slot;
    slot = value;
    return previous;
}

template <typename T>
bool holds(const std::map<std::string, T*>& map, const Asset* asset) {
    // The object is compared too, since the id may now name a different asset.
    const auto it = map.find(asset->id);
    return it != map.end() && it->second == asset;
}

// Adds the assets of a kind's map that `assets` no longer holds.
template <typename T>
void collectDisplaced(const std::map<std::string, T*>& map, const std::map<std::string, Asset*>& assets,
                      std::vector<Asset*>& displaced) {
    for (const auto& entry : map) {
        if (!holds(assets, entry.second)) displaced.push_back(entry.second);
    }
}

template <typename T>
T* findOr(const std::map<std::string, T*>& map, const std::string& id, T* fallback) {
    const auto it = map.find(id);
    return it != map.end() ? it->second : fallback;
}
}  // namespace

Scenario::Scenario(std::string src) : NodeResource(false), src(std::move(src)) {
    // A parse failure only logs, so building the defaults before readContent still leaves each
    // getter a fallback.
    try {
        const Json::Value entry = defaultEntry();
        defaultTexture = new AssetTexture(entry);
        defaultTextureSampler = new AssetTextureSampler(entry);
        defaultAudio = new AssetAudio(entry);
        defaultFont = new AssetFont(entry);
        readContent();
    } catch (...) {
        deleteAll();
        throw;
    }
}

Scenario::~Scenario() { deleteAll(); }

void Scenario::readContent() {
    std::string errors;
    if (!parseJsonDocument(readFile(src), root, errors)) {
        logError("JSON parse failed: " + errors);
        return;
    }

    const Json::Value characterList = root.get("characters", Json::Value());
    for (Json::ArrayIndex i = 0; i < characterList.size(); ++i) {
        Character* character = new Character(characterList[i]);
        // A repeated id deletes the character it replaces; a new id returns null, and deleting
        // null does nothing.
        delete assign(characters, character->id, character);
    }

    const Json::Value conversationList = root.get("conversations", Json::Value());
    for (Json::ArrayIndex i = 0; i < conversationList.size(); ++i) {
        Conversation* conversation = new Conversation(this, conversationList[i]);
        delete assign(conversations, conversation->id, conversation);
    }

    const Json::Value assetList = root.get("assets", Json::Value());
    for (Json::ArrayIndex i = 0; i < assetList.size(); ++i) fileAsset(createAsset(assetList[i]));
}

void Scenario::fileAsset(Asset* asset) {
    const std::string& id = asset->id;
    // Example: texture T filed as x, then audio A as x: `assets` returns T, `audio` returns null,
    // and T survives in `textures`. A later texture U as x returns A and T; A stays in `audio`, T
    // is held nowhere and is deleted.
    Asset* replaced = assign(assets, id, asset);
    Asset* replacedOfKind = nullptr;
    if (auto* texture = dynamic_cast<AssetTexture*>(asset)) {
        replacedOfKind = assign(textures, id, texture);
    } else if (auto* sampler = dynamic_cast<AssetTextureSampler*>(asset)) {
        replacedOfKind = assign(textureSamplers, id, sampler);
    } else if (auto* sound = dynamic_cast<AssetAudio*>(asset)) {
        replacedOfKind = assign(audio, id, sound);
    } else if (auto* font = dynamic_cast<AssetFont*>(asset)) {
        replacedOfKind = assign(fonts, id, font);
    }
    // An asset replaced in one map may still be the entry of the other.
    if (replaced != nullptr && !isFiled(replaced)) delete replaced;
    // The inequality stops an object replaced in both maps, as by a same-kind entry, from being
    // deleted twice.
    if (replacedOfKind != nullptr && replacedOfKind != replaced && !isFiled(replacedOfKind)) delete replacedOfKind;
}

bool Scenario::isFiled(const Asset* asset) const {
    return holds(assets, asset) || holds(textures, asset) || holds(textureSamplers, asset) || holds(audio, asset) ||
           holds(fonts, asset);
}

void Scenario::deleteAll() {
    for (auto& entry : conversations) delete entry.second;
    conversations.clear();
    for (auto& entry : characters) delete entry.second;
    characters.clear();

    // `assets` goes in id order. An asset it lost to one of another kind is
    // still owned through its kind's map and goes after them; each object is
    // deleted once.
    std::vector<Asset*> displaced;
    // Displaced objects must be gathered while both the kind maps and `assets` are intact, before
    // anything is cleared or deleted.
    collectDisplaced(textures, assets, displaced);
    collectDisplaced(textureSamplers, assets, displaced);
    collectDisplaced(audio, assets, displaced);
    collectDisplaced(fonts, assets, displaced);
    textures.clear();
    textureSamplers.clear();
    audio.clear();
    fonts.clear();
    for (auto& entry : assets) delete entry.second;
    assets.clear();
    // These held no `assets` slot, so the loop above did not reach them.
    for (Asset* asset : displaced) delete asset;

    // The defaults are in no map; nulling them makes a repeated call harmless.
    delete defaultTexture;
    delete defaultTextureSampler;
    delete defaultAudio;
    delete defaultFont;
    defaultTexture = nullptr;
    defaultTextureSampler = nullptr;
    defaultAudio = nullptr;
    defaultFont = nullptr;
}

// Example: getTexture("x") with no texture x returns defaultTexture even when `assets` holds an
// audio asset x.
AssetTexture* Scenario::getTexture(const std::string& id) const { return findOr(textures, id, defaultTexture); }

AssetTextureSampler* Scenario::getTextureSampler(const std::string& id) const {
    return findOr(textureSamplers, id, defaultTextureSampler);
}

AssetAudio* Scenario::getAudio(const std::string& id) const { return findOr(audio, id, defaultAudio); }

AssetFont* Scenario::getFont(const std::string& id) const { return findOr(fonts, id, defaultFont); }
