/*
 * Brings the process up and down in a fixed order: folders, GLFW, the configuration, the window
 * and its context, GLEW, FreeType and the input callbacks; engineShutDown ends GLFW and FreeType
 * and closes OpenAL. The window, FreeType handle and title are globals declared in the header.
 */
#include "core/Engine.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "core/Config.h"
#include "core/InputCallbacks.h"
#include "core/Log.h"

GLFWwindow* mainWindow = nullptr;
FT_Library freeTypeLibrary = nullptr;
std::string windowTitle = "Quarnel2";

namespace {
void createFolder(const char* path) {
    // The error_code overload swallows failures, an existing folder included.
    std::error_code ignored;
    std::filesystem::create_directory(path, ignored);
}
}  // namespace

void engineStartUp(std::string title) {
    createFolder("data");
    createFolder("data/screenshots");
    createFolder("data/images");
    windowTitle = title;
    glfwSetErrorCallback(reportGlfwError);
    // Without GLFW nothing else can start, so the process exits with status 1.
    if (!glfwInit()) std::exit(1);

    // Must follow glfwInit, since the default sizes query the primary monitor.
    Config::load("data/config.json");
    mainWindow = createMainWindow();
    glfwMakeContextCurrent(mainWindow);

    // GLEW must be initialised with a current context; experimental mode lets it load core-profile
    // entry points.
    glewExperimental = GL_TRUE;
    GLenum glewStatus = glewInit();
    if (glewStatus != GLEW_OK) {
        std::cerr << "ERROR: " << glewGetErrorString(glewStatus) << std::endl;
        fatalStop();
    }
    // GLEW's experimental mode can leave a harmless GL error behind.
    glGetError();

    if (FT_Init_FreeType(&freeTypeLibrary) != 0) {
        std::cerr << "Couldn't initialize FreeType library\n";
        fatalStop();
    }

    installInputCallbacks();
    int width = 0;
    int height = 0;
    glfwGetWindowSize(mainWindow, &width, &height);
    glfwSetCursorPos(mainWindow, width / 2, height / 2);
    logInfo("*** Vesk Initialization ***");
}

bool windowSizeIsPossible(std::uint32_t width, std::uint32_t height) {
    // Example: 1920 by 0 and 20000 by 1080 both fail; a side read as -1 arrives as 4294967295 and
    // fails.
    return width >= 1 && width <= kMaxWindowSide && height >= 1 && height <= kMaxWindowSide;
}

GLFWwindow* createMainWindow() {
    const Config::Resolution size = Config::resolution;
    GLFWwindow* window = nullptr;
    if (windowSizeIsPossible(size.x, size.y)) {
        GLFWmonitor* monitor = Config::fullscreen ? glfwGetPrimaryMonitor() : nullptr;
        window = glfwCreateWindow(static_cast<int>(size.x), static_cast<int>(size.y), windowTitle.c_str(), monitor,
                                  nullptr);
    } else {
        // GLFW is not asked: it asserts on a negative side, and the driver
        // overflows its buffers on a huge one. The sides are shown as read.
        std::cerr << "No window can be " << static_cast<std::int32_t>(size.x) << " by "
                  << static_cast<std::int32_t>(size.y) << " pixels; each side must be 1 to " << kMaxWindowSide
                  << ".\n";
    }
    if (window == nullptr) {
        glfwTerminate();
        // "some sort of window error?" - nothing prints the reason.
        fatalStop();
    }
    glfwSetWindowPos(window, kWindowPositionX, kWindowPositionY);
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    return window;
}

// The error code is dropped and no newline follows the description.
void reportGlfwError(int, const char* description) { std::cerr << description; }

void installInputCallbacks() {
    // The callbacks go to the current context's window, so this must run after
    // glfwMakeContextCurrent.
    GLFWwindow* window = glfwGetCurrentContext();
    glfwSetKeyCallback(window, onKeyEvent);
    glfwSetMouseButtonCallback(window, onMouseButtonEvent);
    glfwSetCursorPosCallback(window, onCursorMoved);
    glfwSetWindowFocusCallback(window, onFocusChanged);
}

void engineShutDown() {
    // glfwTerminate destroys the window, so the global is cleared.
    glfwTerminate();
    mainWindow = nullptr;
    // The check and reset stop a second shutdown from freeing FreeType twice.
    if (freeTypeLibrary != nullptr) {
        FT_Done_FreeType(freeTypeLibrary);
        freeTypeLibrary = nullptr;
    }
    closeOpenAL();
    logInfo("*** Vesk Destruction ***");
}
