#pragma once
// Shader component that writes each fragment's depth a little nearer for every
// further draw within one frame, so that of equally deep flat elements the
// one drawn last wins a less-than depth test.

#include <cstdint>

#include "render/shader/ShaderComponent.h"

class ShaderComponentDepthOffset : public ShaderComponent {
public:
    // Shared by every depth-offset component: the offset of the last configure
    // and the frame it belonged to.
    static float currentOffset;
    static std::uint64_t lastCycle;

    explicit ShaderComponentDepthOffset(ComponentShaderBase* shader);

    std::string getVertexVariablesString() override;
    std::string getFragmentVariablesString() override;
    std::string getVertexBodyString() override;
    std::string getFragmentBodyString() override;
    std::string getOutColorMod() override;
    void configureUniforms(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) override;
};
