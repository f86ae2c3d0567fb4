#include <cstdint>
#include <string>
#include <utility>

#include "core/Engine.h"
#include "core/Game.h"
#include "core/Log.h"
#include "core/ResourceRegistry.h"

// Asks hybrid-graphics drivers to run the game on the discrete GPU.
extern "C" {
__attribute__((visibility("default"))) std::uint32_t NvOptimusEnablement = 1;
}

int main() {
    errorsAreFatal = true;
    engineStartUp("Ombrel");
    ResourceRegistry::loadAll();

    Game* game = new Game(std::make_pair(std::string("test"), nullptr), false);
    while (game->isRunning) game->runFrame();

    delete game;
    ResourceRegistry::destroyAll();
    engineShutDown();
    return 0;
}
