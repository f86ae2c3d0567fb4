#pragma once
// Shader component that lights fragments per pair of scene light and mesh
// material with ambient, diffuse and specular terms, gamma-corrected and
// summed; the output colour is multiplied by the sum. A mesh without
// materials draws black under it.

#include "render/shader/ShaderComponent.h"

class ShaderComponentPhong : public ShaderComponent {
public:
    // Set when the program is linked: its first configure sends every light,
    // dirty or not, since a new program holds none of their values.
    bool everyLightPending = true;

    explicit ShaderComponentPhong(ComponentShaderBase* shader);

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
