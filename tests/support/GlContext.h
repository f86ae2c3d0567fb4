#pragma once
// Test fixture with a real OpenGL context: a hidden GLFW window on the
// display (Xvfb under `make test`), made current and with GLEW initialised.
// The window is made once per test process and stays for the process: ending
// GLFW would unload the GL driver, and the leak check would then report the
// driver's memory with no name to suppress it by.

#include <gtest/gtest.h>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdint>
#include <vector>

class GlTest : public ::testing::Test {
public:
    static constexpr int kWindowWidth = 320;
    static constexpr int kWindowHeight = 240;

protected:
    void SetUp() override;

    // Reads one RGBA pixel of the frame buffer bound for reading.
    static std::vector<std::uint8_t> readPixel(int x, int y);
};

// Makes the shared hidden window current (creating it on first use) and sets
// mainWindow to it. Returns false when there is no display.
bool ensureGlContext();
