#pragma once
// Process-wide set-up and tear-down: the data folders, GLFW, the configuration,
// the one window with its GL context, GLEW, FreeType and the input callbacks.

#include <cstdint>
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

// The largest window side accepted. Every scene draws into a texture and a
// render buffer the size of the window; 16384 is the most either can measure
// in Mesa's drivers and a common limit of desktop GPUs, so a larger window
// could not be drawn even where one could be opened.
constexpr std::uint32_t kMaxWindowSide = 16384;

// Whether a window of that size can be made and drawn into: each side from 1
// to kMaxWindowSide. A negative side read from the configuration arrives here
// as a huge unsigned one.
bool windowSizeIsPossible(std::uint32_t width, std::uint32_t height);

void engineStartUp(std::string title);
GLFWwindow* createMainWindow();
void reportGlfwError(int errorCode, const char* description);
void installInputCallbacks();
void engineShutDown();

// Closes the process-wide OpenAL context and device when the audio layer
// opened them; defined by the audio layer.
void closeOpenAL();
