#pragma once
// A shader whose vertex and fragment sources are generated from a fixed
// template and an ordered list of owned ShaderComponents.

#include <string>
#include <vector>

#include "render/shader/Shader.h"

class GeometryComponent;
class ShaderComponent;

class ComponentShaderBase : public Shader {
public:
    // Not owned; nothing in the engine sets it.
    GeometryComponent* geometryComponent = nullptr;
    // Appended by the creator; deleted by this shader.
    std::vector<ShaderComponent*> components;

    explicit ComponentShaderBase(bool autoRelease);
    ~ComponentShaderBase() override;

    // Generates the sources; the GL program is built by the next load.
    void compileShader();
    std::string generateVertexSource();
    std::string generateFragmentSource();

    void configureUniforms(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) override;
    void clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) override;
    void load() override;
    void unload() override;
};
