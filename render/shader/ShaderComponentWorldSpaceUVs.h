#pragma once
// Shader component that replaces a mesh's texture coordinates by the world x
// and y of each vertex times two multipliers, so a texture tiles across a
// surface in world units. It needs an MVP component in the same shader and a
// Texture component earlier in the list.

#include <GL/glew.h>

#include "render/shader/ShaderComponent.h"

class ShaderComponentWorldSpaceUVs : public ShaderComponent {
public:
    GLint xMultiplierLocation = -1;
    GLint yMultiplierLocation = -1;
    // u = -x * xMultiplier, v = -y * yMultiplier.
    float xMultiplier = 1.0f;
    float yMultiplier = 1.0f;

    explicit ShaderComponentWorldSpaceUVs(ComponentShaderBase* shader);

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
