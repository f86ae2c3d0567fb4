/*
 * Adds a depth define to both stages and scales the final rgb by gl_FragCoord.w, leaving alpha
 * unchanged.
 */
#include "render/shader/ShaderComponentDepth.h"

#include "render/shader/ShaderVocabulary.h"

ShaderComponentDepth::ShaderComponentDepth(ComponentShaderBase* shader) : ShaderComponent(shader) {}

std::string ShaderComponentDepth::getVertexVariablesString() { return GLSL_DEFINE + SHADER_COMPONENT_DEPTH + GLSL_NEWLINE; }

std::string ShaderComponentDepth::getFragmentVariablesString() { return GLSL_DEFINE + SHADER_COMPONENT_DEPTH + GLSL_NEWLINE; }

std::string ShaderComponentDepth::getVertexBodyString() { return ""; }

std::string ShaderComponentDepth::getFragmentBodyString() { return ""; }

std::string ShaderComponentDepth::getOutColorMod() {
    // gl_FragCoord.w is 1 over clip w, so for example a fragment at clip w 4 turns white into grey
    // 0.25.
    return "float zbuffer = gl_FragCoord.w;\n" + FRAG_OUT_COLOR + "*=" + "vec4(zbuffer, zbuffer, zbuffer, 1.0)" + GLSL_END_STATEMENT;
}

void ShaderComponentDepth::configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable*) {}

void ShaderComponentDepth::clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) {
    // makeDirty also marks the owning shader dirty, so the shader's next clean reruns
    // configureUniforms on every component; this component has no uniforms of its own, so that
    // side effect is the point.
    makeDirty();
    configureUniforms(stack, options, renderable);
    isDirty = false;
}
