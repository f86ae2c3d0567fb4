#include "GlContext.h"

#include <cstdlib>

#include "core/Engine.h"

bool ensureGlContext() {
    static GLFWwindow* window = nullptr;
    if (window == nullptr) {
        // Mesa writes its shader cache from a thread of its own; one still
        // running at exit crashes the leak checker's tracer.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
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

void GlTest::SetUp() { ASSERT_TRUE(ensureGlContext()) << "no display or no GL context"; }

std::vector<std::uint8_t> GlTest::readPixel(int x, int y) {
    std::vector<std::uint8_t> pixel(4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}
