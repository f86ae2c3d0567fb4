#pragma once
// Process-wide mouse state: buttons in the same three sets as the keyboard's,
// and a cursor position of its own, accumulated from raw movements and kept
// inside the window with its origin at the bottom-left corner.

#include <map>

class Mouse {
public:
    bool active = true;
    std::map<int, int> buttonsDown;
    std::map<int, int> justPressed;
    std::map<int, int> justReleased;
    double lastRawX = 0.0;
    double lastRawY = 0.0;
    double x = 0.0;
    double y = 0.0;

    static Mouse* instance;
    static Mouse* getInstance();

    void mouseDownListener(int button);
    void mouseUpListener(int button);
    // Moves by the raw movement, clamped to the main window's size.
    void mousePositionListener(double rawX, double rawY);
    // The same with the window size given.
    void mousePositionListener(double rawX, double rawY, int windowWidth, int windowHeight);
    bool leftJustPressed() const;
    bool leftJustReleased() const;
    // Empties the just-pressed and just-released sets at the end of a frame.
    void clearFrameEdges();
};
