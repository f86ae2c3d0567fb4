#pragma once
// Shader component that adds a constant to the red, green and blue of the
// final colour; the user interface tints element backgrounds with it.

#include <GL/glew.h>

#include "render/shader/ShaderComponent.h"

class ShaderComponentTint : public ShaderComponent {
public:
    float red;
    float green;
    float blue;
    GLint tintRedLocation = -1;
    GLint tintGreenLocation = -1;
    GLint tintBlueLocation = -1;

    ShaderComponentTint(ComponentShaderBase* shader, float red, float green, float blue);

    void load() override;
    std::string getVertexVariablesString() override;
    std::string getFragmentVariablesString() override;
    std::string getVertexBodyString() override;
    std::string getFragmentBodyString() override;
    std::string getOutColorMod() override;
    void configureUniforms(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) override;
};
