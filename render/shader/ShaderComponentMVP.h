#pragma once
// Shader component that declares the model, view, projection and combined
// matrices, places each vertex with the combined one and uploads the matrix
// stack of the object being drawn.

#include <GL/glew.h>

#include "render/shader/ShaderComponent.h"

class ShaderComponentMVP : public ShaderComponent {
public:
    GLint modelMatLocation = -1;
    GLint viewMatLocation = -1;
    GLint projectionMatLocation = -1;
    GLint mvpLocation = -1;

    explicit ShaderComponentMVP(ComponentShaderBase* shader);

    void load() override;
    std::string getVertexVariablesString() override;
    std::string getFragmentVariablesString() override;
    std::string getVertexBodyString() override;
    std::string getFragmentBodyString() override;
    std::string getOutColorMod() override;
    void configureUniforms(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) override;
};
