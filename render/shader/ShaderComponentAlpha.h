#pragma once
// Shader component that multiplies the alpha of the final colour; the user
// interface fades element backgrounds with it.

#include <GL/glew.h>

#include "render/shader/ShaderComponent.h"

class ShaderComponentAlpha : public ShaderComponent {
public:
    float alpha;
    GLint alphaLocation = -1;

    ShaderComponentAlpha(ComponentShaderBase* shader, float alpha);

    void load() override;
    std::string getVertexVariablesString() override;
    std::string getFragmentVariablesString() override;
    std::string getVertexBodyString() override;
    std::string getFragmentBodyString() override;
    std::string getOutColorMod() override;
    void configureUniforms(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) override;
};
