#pragma once
// Shader component that shifts the hue and scales the saturation and value of
// the final colour, keeping its alpha. The hue is in whole turns.

#include <GL/glew.h>

#include "render/shader/ShaderComponent.h"

class ShaderComponentHsv : public ShaderComponent {
public:
    float hue;
    float saturation;
    float value;
    GLint hueLocation = -1;
    GLint saturationLocation = -1;
    GLint valueLocation = -1;

    ShaderComponentHsv(ComponentShaderBase* shader, float hue, float saturation, float value);

    void load() override;
    std::string getVertexVariablesString() override;
    std::string getFragmentVariablesString() override;
    std::string getVertexBodyString() override;
    std::string getFragmentBodyString() override;
    std::string getOutColorMod() override;
    void configureUniforms(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) override;
};
