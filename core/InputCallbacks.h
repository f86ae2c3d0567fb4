#pragma once
// The GLFW callbacks that feed Keyboard and Mouse, and the focus handling that
// releases the cursor on focus loss and captures it again on a click inside.

struct GLFWwindow;

// Shows the cursor while captured; only honoured together with engineDebugFlag.
extern bool debugCursorVisible;

void onKeyEvent(GLFWwindow* window, int key, int scancode, int action, int mods);
void onMouseButtonEvent(GLFWwindow* window, int button, int action, int mods);
void onCursorMoved(GLFWwindow* window, double x, double y);
void onClickToCapture(GLFWwindow* window, int button, int action, int mods);
void onFocusChanged(GLFWwindow* window, int focused);
