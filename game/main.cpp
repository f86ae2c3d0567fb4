#include "audio/OpenAL_Sound.h"
#include "content/AssetAudio.h"
#include "content/Scenario.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/ResourceRegistry.h"
#include "game/GameResources.h"
#include "game/MY_Game.h"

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
