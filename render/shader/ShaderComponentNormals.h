#pragma once
// Shader component for the normals pass: multiplies the colour by the
// interpolated model-space normal mapped from -1..1 to 0..1.

#include "render/shader/ShaderComponent.h"

class ShaderComponentNormals : public ShaderComponent {
public:
    explicit ShaderComponentNormals(ComponentShaderBase* shader);

    std::string getVertexVariablesString() override;
    std::string getFragmentVariablesString() override;
    std::string getVertexBodyString() override;
    std::string getFragmentBodyString() override;
    std::string getOutColorMod() override;
    void configureUniforms(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) override;
    // Keeps the shader dirty so every draw configures all its components.
    void clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) override;
};
