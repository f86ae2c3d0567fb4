/*
 * Stores key sets for the keyboard singleton, each a map from a key code to itself. The GLFW key
 * callback fills them, and the game loop empties the per-frame edges.
 */
#include "core/Keyboard.h"

Keyboard* Keyboard::instance = nullptr;

Keyboard* Keyboard::getInstance() {
    if (instance == nullptr) instance = new Keyboard();
    return instance;
}

void Keyboard::keyDownListener(int key) {
    // emplace leaves an existing entry alone, so repeated presses keep a single entry.
    justPressed.emplace(key, key);
    keysDown.emplace(key, key);
}

void Keyboard::keyUpListener(int key) {
    justReleased.emplace(key, key);
    keysDown.erase(key);
    // A key pressed and released in one frame is dropped from justPressed. keyJustReleased is then
    // true for it while keyJustPressed and keyPressedOrHeld are false.
    justPressed.erase(key);
}

bool Keyboard::keyJustPressed(int key) const { return justPressed.count(key) != 0; }

bool Keyboard::keyJustReleased(int key) const { return justReleased.count(key) != 0; }

bool Keyboard::keyPressedOrHeld(int key) const { return justPressed.count(key) != 0 || keysDown.count(key) != 0; }

void Keyboard::clearFrameEdges() {
    justPressed.clear();
    justReleased.clear();
}
