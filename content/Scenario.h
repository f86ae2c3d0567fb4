#pragma once
// The content of one scenario file: characters, conversations and assets by
// id, every asset also filed under its kind, and one default asset of each
// kind (id "DEFAULT", on the placeholder files) for ids that are missing.
// Building it creates every asset's resource at once, so it needs the GL
// context, FreeType and (for its first sound) opens the audio device. The
// content never changes after construction.

#include <map>
#include <string>

#include <json/value.h>

#include "core/EventManager.h"
#include "core/NodeContent.h"
#include "core/NodeResource.h"

class Asset;
class AssetAudio;
class AssetFont;
class AssetTexture;
class AssetTextureSampler;
class Character;
class Conversation;

class Scenario : public virtual NodeContent, public virtual NodeResource {
public:
    vesk::EventManager eventManager;
    std::string src;
    // The parsed document.
    Json::Value root;
    // Owned, by id; a later entry with an id replaces an earlier one.
    std::map<std::string, Conversation*> conversations;
    std::map<std::string, Character*> characters;
    std::map<std::string, Asset*> assets;
    // The assets by kind: the objects of `assets` (an asset replaced there by
    // one of another kind stays here and is still owned by the scenario).
    std::map<std::string, AssetTexture*> textures;
    std::map<std::string, AssetTextureSampler*> textureSamplers;
    std::map<std::string, AssetAudio*> audio;
    std::map<std::string, AssetFont*> fonts;
    // Owned.
    AssetTexture* defaultTexture = nullptr;
    AssetTextureSampler* defaultTextureSampler = nullptr;
    AssetAudio* defaultAudio = nullptr;
    AssetFont* defaultFont = nullptr;

    // A file that cannot be read or parsed is an error entry and leaves only
    // the defaults. A refused entry raises its exception after everything
    // built so far is deleted.
    explicit Scenario(std::string src);
    ~Scenario() override;

    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // The asset of the kind filed under id, or that kind's default. Never
    // inserts into a map.
    AssetTexture* getTexture(const std::string& id) const;
    AssetTextureSampler* getTextureSampler(const std::string& id) const;
    AssetAudio* getAudio(const std::string& id) const;
    AssetFont* getFont(const std::string& id) const;

private:
    void readContent();
    // Files the asset under its id in `assets` and its kind's map, deleting
    // whatever it replaced that no map holds any more.
    void fileAsset(Asset* asset);
    bool isFiled(const Asset* asset) const;
    void deleteAll();
};
