/*
 * Tracks the mouse singleton's button sets the same way as the keyboard's. It keeps a cursor that
 * moves by the difference between successive raw positions and is clamped to the window, ignoring
 * input while inactive.
 */
#include "core/Mouse.h"

#include <algorithm>

#include <GLFW/glfw3.h>

#include "core/Engine.h"

Mouse* Mouse::instance = nullptr;

Mouse* Mouse::getInstance() {
    if (instance == nullptr) instance = new Mouse();
    return instance;
}

void Mouse::mouseDownListener(int button) {
    justPressed.emplace(button, button);
    buttonsDown.emplace(button, button);
}

void Mouse::mouseUpListener(int button) {
    justReleased.emplace(button, button);
    buttonsDown.erase(button);
    justPressed.erase(button);
}

void Mouse::mousePositionListener(double rawX, double rawY) {
    // While inactive, lastRawX and lastRawY are not updated, so the first move after reactivation
    // applies the whole raw change since the last recorded position, clamped.
    if (!active) return;
    int width = 0;
    int height = 0;
    glfwGetWindowSize(mainWindow, &width, &height);
    mousePositionListener(rawX, rawY, width, height);
}

void Mouse::mousePositionListener(double rawX, double rawY, int windowWidth, int windowHeight) {
    if (!active) return;
    // For example, x 100, lastRawX 40 and rawX 50 give 110, which is then clamped to the range 0
    // to windowWidth.
    double newX = x + rawX - lastRawX;
    newX = std::max(std::min(newX, static_cast<double>(windowWidth)), 0.0);
    x = newX;
    // The raw position is stored even when clamping ate part of the move, so pushing against an
    // edge and coming back starts moving at once.
    lastRawX = rawX;
    double newY = y + rawY - lastRawY;
    newY = std::max(std::min(newY, static_cast<double>(windowHeight)), 0.0);
    y = newY;
    lastRawY = rawY;
}

bool Mouse::leftJustPressed() const { return justPressed.count(GLFW_MOUSE_BUTTON_LEFT) != 0; }

bool Mouse::leftJustReleased() const { return justReleased.count(GLFW_MOUSE_BUTTON_LEFT) != 0; }

void Mouse::clearFrameEdges() {
    justPressed.clear();
    justReleased.clear();
}
