#pragma once
// The game's shared content: the one Scenario, read from
// "assets/scenario.json", from which every texture, sampler and sound of the
// game is looked up by id.

class AssetTextureSampler;
class Scenario;
class TextureSampler;

class GameResources {
public:
    // Null until init; deleted with the ResourceRegistry at exit.
    static Scenario* scenario;

    // Builds the scenario (which needs the GL context) and registers it.
    static void init();

    // The sampler filed under id; the default sampler stands in when the id
    // is missing or its definition file did not parse (such an asset holds
    // no sampler).
    static TextureSampler* getSampler(const char* id);
};
