#pragma once
// Ombrel's Game: the main loop over a table whose first scene, under the key
// "test", is a fresh run; restarts add their own scenes (see MY_Scene).

#include "core/Game.h"

class MY_Game : public Game {
public:
    // Builds the first scene before the Game part exists: the scene only
    // keeps the pointer while it is built.
    MY_Game();
    ~MY_Game() override;
};
