/*
 * Tests of the GLFW input callbacks on the context window. SetUp installs the key, mouse button
 * and cursor callbacks so that a focus change has something to remove. Setting a callback to
 * nullptr returns the one it replaces, which lets the tests see which callback was installed.
 */
#include <gtest/gtest.h>

#include "core/InputCallbacks.h"
#include "core/Keyboard.h"
#include "core/Mouse.h"
#include "support/GlContext.h"

class InputCallbacksGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        window = glfwGetCurrentContext();
        glfwSetKeyCallback(window, onKeyEvent);
        glfwSetMouseButtonCallback(window, onMouseButtonEvent);
        glfwSetCursorPosCallback(window, onCursorMoved);
    }

    GLFWwindow* window = nullptr;
};

TEST_F(InputCallbacksGl, FocusLossRemovesInputAndFocusGainWaitsForAClick) {
    ::testing::internal::CaptureStdout();
    // Losing focus prints the focus state, turns the mouse off, shows the normal cursor and
    // removes the key and cursor callbacks.
    onFocusChanged(window, GLFW_FALSE);
    std::string line = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(line.find(" focused: 0\n"), std::string::npos);
    EXPECT_FALSE(Mouse::getInstance()->active);
    EXPECT_EQ(glfwGetInputMode(window, GLFW_CURSOR), GLFW_CURSOR_NORMAL);
    EXPECT_EQ(glfwSetKeyCallback(window, nullptr), nullptr);
    EXPECT_EQ(glfwSetCursorPosCallback(window, nullptr), nullptr);

    ::testing::internal::CaptureStdout();
    onFocusChanged(window, GLFW_TRUE);
    ::testing::internal::GetCapturedStdout();
    // After focus returns, only the click-to-capture button callback is installed; keys stay off
    // until a click.
    EXPECT_EQ(glfwSetMouseButtonCallback(window, onClickToCapture), onClickToCapture);
    EXPECT_EQ(glfwSetKeyCallback(window, nullptr), nullptr);
}

TEST_F(InputCallbacksGl, CursorCallbackFlipsYToGrowUpwards) {
    Mouse* mouse = Mouse::getInstance();
    mouse->active = true;
    mouse->x = mouse->y = mouse->lastRawX = mouse->lastRawY = 0;
    // The window y of 40, counted from the top, becomes kWindowHeight - 40, counted from the
    // bottom.
    onCursorMoved(window, 30, 40);
    EXPECT_DOUBLE_EQ(mouse->x, 30);
    EXPECT_DOUBLE_EQ(mouse->y, kWindowHeight - 40);
}
