#pragma once
// Process-wide keyboard state: keys held, pressed and released since the sets
// were last emptied (once per frame), and the latest modifier flags.

#include <map>

class Keyboard {
public:
    std::map<int, int> keysDown;
    std::map<int, int> justPressed;
    std::map<int, int> justReleased;
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool super = false;

    static Keyboard* instance;
    static Keyboard* getInstance();

    void keyDownListener(int key);
    void keyUpListener(int key);
    bool keyJustPressed(int key) const;
    bool keyJustReleased(int key) const;
    bool keyPressedOrHeld(int key) const;
    // Empties the just-pressed and just-released sets at the end of a frame.
    void clearFrameEdges();
};
