#pragma once
// The render state handed to every render call of a pass: the scene's lights,
// the shader the next mesh draws with, an override shader, the blending and
// depth switches and the clear colour.

#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "core/Node.h"

class Light;
class Shader;

class RenderOptions : public Node {
public:
    std::vector<Light*>* lights = nullptr;
    std::uint32_t currentVao = 0;
    std::uint32_t currentProgram = 0;
    Shader* shader = nullptr;
    Shader* overrideShader = nullptr;
    bool alphaBlending = true;
    bool depthEnabled = true;
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
};
