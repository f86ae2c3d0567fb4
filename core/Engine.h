#pragma once
// Process-wide set-up and tear-down: the data folders, GLFW, the configuration,
// the one window with its GL context, GLEW, FreeType and the input callbacks.

#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

struct GLFWwindow;

extern GLFWwindow* mainWindow;
extern FT_Library freeTypeLibrary;
extern std::string windowTitle;

// Position at which the window is placed after creation.
constexpr int kWindowPositionX = 10;
constexpr int kWindowPositionY = 50;

void engineStartUp(std::string title);
GLFWwindow* createMainWindow();
void reportGlfwError(int errorCode, const char* description);
void installInputCallbacks();
void engineShutDown();

// Closes the process-wide OpenAL context and device when the audio layer
// opened them; defined by the audio layer.
void closeOpenAL();
