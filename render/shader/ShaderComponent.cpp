/*
 * Gives components a dirty-flag protocol: clean configures once per makeDirty, and makeDirty also
 * marks the owning shader dirty.
 */
#include "render/shader/ShaderComponent.h"

#include "render/shader/ComponentShaderBase.h"

ShaderComponent::ShaderComponent(ComponentShaderBase* shader) : shader(shader) {}

void ShaderComponent::clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) {
    if (isDirty) {
        configureUniforms(stack, options, renderable);
        isDirty = false;
    }
}

void ShaderComponent::makeDirty() {
    // A component without a shader marks only itself dirty.
    if (shader != nullptr) shader->makeDirty();
    isDirty = true;
}
