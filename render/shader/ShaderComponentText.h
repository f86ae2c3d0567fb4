#pragma once
// Shader component that colours a mesh with one text colour and takes the
// coverage from the red channel of the mesh's first texture, the form in
// which single-channel glyph images are drawn.

#include <GL/glew.h>
#include <glm/vec3.hpp>

#include "render/shader/ShaderComponent.h"

class ShaderComponentText : public ShaderComponent {
public:
    GLint numTexturesLocation = -1;
    GLint textColorLocation = -1;
    // Element 0 of the five-element sampler array.
    GLint textureSamplerLocation = -1;
    glm::vec3 textColor{0.0f, 0.0f, 0.0f};

    explicit ShaderComponentText(ComponentShaderBase* shader);

    void load() override;
    std::string getVertexVariablesString() override;
    std::string getFragmentVariablesString() override;
    std::string getVertexBodyString() override;
    std::string getFragmentBodyString() override;
    std::string getOutColorMod() override;
    void configureUniforms(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) override;
    // Configures itself and then every component of its shader on every draw,
    // whatever the dirty flags say.
    void clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) override;
};
