#pragma once
// Small GL test helpers for the rendering tests: a shader that draws vertex
// colours with clip-space positions, pixel comparison with the ±1 tolerance
// of GL conversions, and image files written for texture tests.

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "render/shader/Shader.h"

// Loaded, auto-releasing; positions are used as clip coordinates unchanged.
inline Shader* makeVertexColourShader() {
    auto* shader = new Shader(true);
    shader->setSources(
        "#version 150\n"
        "in vec3 aVertexPosition;\n"
        "in vec4 aVertexColor;\n"
        "out vec4 colour;\n"
        "void main() { colour = aVertexColor; gl_Position = vec4(aVertexPosition, 1.0); }\n",
        "#version 150\n"
        "in vec4 colour;\n"
        "out vec4 outColor;\n"
        "void main() { outColor = colour; }\n");
    shader->load();
    return shader;
}

inline ::testing::AssertionResult pixelNear(const std::vector<std::uint8_t>& actual,
                                            const std::vector<int>& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (std::abs(static_cast<int>(actual.at(i)) - expected[i]) > 1) {
            std::string text;
            for (std::uint8_t v : actual) text += std::to_string(v) + " ";
            return ::testing::AssertionFailure() << "pixel is " << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// Writes a PNG whose first stored row is the top of the picture.
inline void writePng(const std::string& path, int width, int height, int channels,
                     const std::vector<std::uint8_t>& pixels) {
    ASSERT_NE(stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels), 0);
}

inline GLint boundInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}
