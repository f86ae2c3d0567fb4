/*
 * init builds the one Scenario and hands it to the ResourceRegistry; getSampler looks an id up in
 * it and falls back to the default sampler.
 */
#include "game/GameResources.h"

#include "content/AssetTextureSampler.h"
#include "content/Scenario.h"
#include "core/ResourceRegistry.h"

Scenario* GameResources::scenario = nullptr;

void GameResources::init() {
    scenario = new Scenario("assets/scenario.json");
    ResourceRegistry::resources.push_back(scenario);
}

TextureSampler* GameResources::getSampler(const char* id) {
    TextureSampler* sampler = scenario->getTextureSampler(id)->sampler;
    return sampler != nullptr ? sampler : scenario->defaultTextureSampler->sampler;
}
