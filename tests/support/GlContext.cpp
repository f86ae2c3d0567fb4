#include "GlContext.h"

#include <cstdlib>
#include <string>

#include "core/Engine.h"

namespace {
// GLFW's last complaint, for the message of a test left without a context.
std::string glfwComplaint;
}  // namespace

bool ensureGlContext() {
    static GLFWwindow* window = nullptr;
    if (window == nullptr) {
        // No shader cache in the home folder, also when run without ctest.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        glfwSetErrorCallback([](int, const char* description) { glfwComplaint = description; });
        if (!glfwInit()) return false;
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window = glfwCreateWindow(GlTest::kWindowWidth, GlTest::kWindowHeight, "test", nullptr, nullptr);
        if (window == nullptr) return false;
        glfwMakeContextCurrent(window);
        glewExperimental = GL_TRUE;
        if (glewInit() != GLEW_OK) return false;
        glGetError();
    }
    glfwMakeContextCurrent(window);
    mainWindow = window;
    return true;
}

void GlTest::SetUp() { ASSERT_TRUE(ensureGlContext()) << "no display or no GL context: " << glfwComplaint; }

std::vector<std::uint8_t> GlTest::readPixel(int x, int y) {
    std::vector<std::uint8_t> pixel(4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}
