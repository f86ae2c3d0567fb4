/*
 * Turns the output colour into a view of the interpolated normal. The component needs no uniforms,
 * so configureUniforms does nothing; its clean override only drives the dirty handling.
 */
#include "render/shader/ShaderComponentNormals.h"

#include "render/shader/ShaderVocabulary.h"

ShaderComponentNormals::ShaderComponentNormals(ComponentShaderBase* shader) : ShaderComponent(shader) {}

std::string ShaderComponentNormals::getVertexVariablesString() { return GLSL_DEFINE + SHADER_COMPONENT_NORMAL + GLSL_NEWLINE; }

std::string ShaderComponentNormals::getFragmentVariablesString() { return GLSL_DEFINE + SHADER_COMPONENT_NORMAL + GLSL_NEWLINE; }

std::string ShaderComponentNormals::getVertexBodyString() { return ""; }

std::string ShaderComponentNormals::getFragmentBodyString() { return ""; }

std::string ShaderComponentNormals::getOutColorMod() {
    // Each axis is mapped from -1..1 to 0..1, so a normal of (0,0,-1) multiplies the colour by
    // (0.5,0.5,0), with alpha kept.
    return "vec3 outNormal = vec3(fragNormal.rgb) * 0.5 + vec3(0.5)" + GLSL_END_STATEMENT + FRAG_OUT_COLOR + "*=" +
           "vec4(outNormal, 1.0)" + GLSL_END_STATEMENT;
}

void ShaderComponentNormals::configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable*) {}

void ShaderComponentNormals::clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) {
    // makeDirty runs first and isDirty is cleared last, so the component ends clean after its
    // empty configure.
    makeDirty();
    configureUniforms(stack, options, renderable);
    isDirty = false;
}
