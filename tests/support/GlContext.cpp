#include "GlContext.h"

#include "core/Engine.h"

bool ensureGlContext() {
    static GLFWwindow* window = nullptr;
    if (window == nullptr) {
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
