/*
 * Connects GLFW input to the Keyboard and Mouse singletons. The input callbacks are installed only
 * once a click inside a focused window captures the cursor. Losing focus removes them and releases
 * the cursor, and regaining focus installs only the capture handler.
 */
#include "core/InputCallbacks.h"

#include <iostream>

#include <GLFW/glfw3.h>

#include "core/Engine.h"
#include "core/Keyboard.h"
#include "core/Log.h"
#include "core/Mouse.h"

bool debugCursorVisible = false;

void onKeyEvent(GLFWwindow*, int key, int, int action, int mods) {
    Keyboard* keyboard = Keyboard::getInstance();
    // The modifier flags reflect the latest key event of any key, not a tracked key state.
    keyboard->shift = (mods & GLFW_MOD_SHIFT) != 0;
    keyboard->control = (mods & GLFW_MOD_CONTROL) != 0;
    keyboard->alt = (mods & GLFW_MOD_ALT) != 0;
    keyboard->super = (mods & GLFW_MOD_SUPER) != 0;
    if (action == GLFW_PRESS) {
        keyboard->keyDownListener(key);
    } else if (action == GLFW_RELEASE) {
        keyboard->keyUpListener(key);
    }
}

void onMouseButtonEvent(GLFWwindow*, int button, int action, int) {
    Mouse* mouse = Mouse::getInstance();
    if (action == GLFW_PRESS) {
        mouse->mouseDownListener(button);
    } else if (action == GLFW_RELEASE) {
        mouse->mouseUpListener(button);
    }
}

void onCursorMoved(GLFWwindow*, double x, double y) {
    Mouse* mouse = Mouse::getInstance();
    int width = 0;
    int height = 0;
    glfwGetWindowSize(mainWindow, &width, &height);
    // Flips y to a bottom-left origin. For example, in a 600-pixel-high window a raw y of 100
    // becomes 500.
    mouse->mousePositionListener(x, height - y);
}

void onClickToCapture(GLFWwindow* window, int, int, int) {
    int width = 0;
    int height = 0;
    glfwGetWindowSize(window, &width, &height);
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    // A click outside the window's area does not capture.
    if (x < 0.0 || x > width || y < 0.0 || y > height) return;
    bool showCursor = engineDebugFlag && debugCursorVisible;
    glfwSetInputMode(window, GLFW_CURSOR, showCursor ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_DISABLED);
    // Replacing the button callback means the capturing click itself never reaches Mouse.
    glfwSetKeyCallback(window, onKeyEvent);
    glfwSetMouseButtonCallback(window, onMouseButtonEvent);
    glfwSetCursorPosCallback(window, onCursorMoved);
    Mouse::getInstance()->active = true;
}

void onFocusChanged(GLFWwindow* window, int focused) {
    std::cout << static_cast<const void*>(window) << " focused: " << focused << std::endl;
    if (focused == GLFW_FALSE) {
        glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
        // With the callbacks removed, key and button changes made while unfocused are never
        // recorded, so a key held at that moment stays in keysDown.
        glfwSetKeyCallback(window, nullptr);
        glfwSetMouseButtonCallback(window, nullptr);
        glfwSetCursorPosCallback(window, nullptr);
        Mouse::getInstance()->active = false;
    } else {
        // Only the capture handler returns on focus; keys are ignored until a click inside the
        // window.
        glfwSetMouseButtonCallback(window, onClickToCapture);
    }
}
