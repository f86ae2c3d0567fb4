#include <cstdint>

#include "audio/OpenAL_Sound.h"
#include "content/AssetAudio.h"
#include "content/Scenario.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/ResourceRegistry.h"
#include "game/GameResources.h"
#include "game/MY_Game.h"

#if defined(_WIN32)
#define OMBREL_EXPORTED __declspec(dllexport)
#else
#define OMBREL_EXPORTED __attribute__((visibility("default")))
#endif

// Asks hybrid-graphics drivers to run the game on the discrete GPU.
extern "C" {
OMBREL_EXPORTED std::uint32_t NvOptimusEnablement = 1;
}

int main() {
    errorsAreFatal = true;
    engineStartUp("Ombrel");
    GameResources::init();
    ResourceRegistry::loadAll();

    // The music runs from here to the end of the program.
    GameResources::scenario->getAudio("BGM")->sound->play(true);

    Game* game = new MY_Game();
    while (game->isRunning) game->runFrame();

    delete game;
    ResourceRegistry::destroyAll();
    engineShutDown();
    return 0;
}
