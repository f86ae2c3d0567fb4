#pragma once
// Shader component that lights fragments with the scene's lights: per light
// an ambient term plus an attenuated diffuse term on the textured colour,
// gamma-corrected and summed; the output colour is multiplied by the sum. It
// compiles to nothing in a shader that also holds a Phong component.

#include "render/shader/ShaderComponent.h"

class ShaderComponentDiffuse : public ShaderComponent {
public:
    // Set when the program is linked: its first configure sends every light,
    // dirty or not, since a new program holds none of their values.
    bool everyLightPending = true;

    explicit ShaderComponentDiffuse(ComponentShaderBase* shader);

    void load() override;
    std::string getVertexVariablesString() override;
    std::string getFragmentVariablesString() override;
    std::string getVertexBodyString() override;
    std::string getFragmentBodyString() override;
    std::string getOutColorMod() override;
    void configureUniforms(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) override;
    // Configures on every call and leaves the flags alone.
    void clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) override;
};
