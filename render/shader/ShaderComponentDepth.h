#pragma once
// Shader component for the depth pass: replaces the colour by a grey of the
// fragment's 1/w, so nearer fragments are brighter under a perspective.

#include "render/shader/ShaderComponent.h"

class ShaderComponentDepth : public ShaderComponent {
public:
    explicit ShaderComponentDepth(ComponentShaderBase* shader);

    std::string getVertexVariablesString() override;
    std::string getFragmentVariablesString() override;
    std::string getVertexBodyString() override;
    std::string getFragmentBodyString() override;
    std::string getOutColorMod() override;
    void configureUniforms(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) override;
    // Keeps the shader dirty so every draw configures all its components.
    void clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) override;
};
