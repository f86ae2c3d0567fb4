/*
 * Starts the game on one MY_Scene filed under "test"; the destructor adds nothing.
 */
#include "game/MY_Game.h"

#include <string>
#include <utility>

#include "game/MY_Scene.h"

MY_Game::MY_Game() : Game(std::make_pair(std::string("test"), static_cast<Scene*>(new MY_Scene(this))), false) {}

MY_Game::~MY_Game() = default;
