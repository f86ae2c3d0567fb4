/*
 * Holds one counted reference to the node's shader from construction until destruction, when
 * release gives it back, and picks which shader a draw uses.
 */
#include "core/NodeShadable.h"

#include "core/RenderOptions.h"
#include "render/shader/Shader.h"

NodeShadable::NodeShadable(Shader* shader) : shader(shader) {
    if (shader != nullptr) ++shader->referenceCount;
}

NodeShadable::~NodeShadable() {
    if (shader != nullptr) shader->release();
    shader = nullptr;
}

Shader* NodeShadable::applyShader(RenderOptions* options) {
    options->shader = options->overrideShader != nullptr ? options->overrideShader : shader;
    return options->shader;
}
