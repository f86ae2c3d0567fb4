#pragma once
// One piece of a generated shader: it contributes GLSL text to five places of
// the ComponentShaderBase template and sets its own uniforms before a draw.
// The shader it is constructed with owns it.

#include <string>

#include "core/NodeLoadable.h"

class ComponentShaderBase;
class MatrixStack;
class NodeRenderable;
class RenderOptions;

class ShaderComponent : public NodeLoadable {
public:
    ComponentShaderBase* shader;
    bool isDirty = true;

    explicit ShaderComponent(ComponentShaderBase* shader);

    ShaderComponent(const ShaderComponent&) = delete;
    ShaderComponent& operator=(const ShaderComponent&) = delete;

    virtual std::string getVertexVariablesString() = 0;
    virtual std::string getFragmentVariablesString() = 0;
    virtual std::string getVertexBodyString() = 0;
    virtual std::string getFragmentBodyString() = 0;
    virtual std::string getOutColorMod() = 0;
    virtual void configureUniforms(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) = 0;
    virtual void clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable);

    // Marks the owning shader dirty too, so its next clean configures every
    // component, not only this one.
    void makeDirty();
};
