#pragma once
// Shader component that samples up to five textures of the mesh being drawn
// into the fragment's working colour, binds the mesh's textures before each
// draw and can discard nearly transparent fragments.

#include <GL/glew.h>

#include "render/shader/ShaderComponent.h"

class ShaderComponentTexture : public ShaderComponent {
public:
    GLint numTexturesLocation = -1;
    // Element 0 of the five-element sampler array.
    GLint textureSamplerLocation = -1;
    // When 0 or more, fragments whose textured alpha is at most this value are
    // discarded. It shapes the generated text, so it takes effect at the next
    // compile.
    float alphaDiscardThreshold = -1.0f;

    explicit ShaderComponentTexture(ComponentShaderBase* shader);

    void load() override;
    std::string getVertexVariablesString() override;
    std::string getFragmentVariablesString() override;
    std::string getVertexBodyString() override;
    std::string getFragmentBodyString() override;
    std::string getOutColorMod() override;
    void configureUniforms(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) override;
    // Keeps the shader dirty so every draw configures all its components.
    void clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) override;
};
