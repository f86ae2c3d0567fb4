/*
 * Replaces texture coordinates with world-space x and y scaled by two multipliers. Its
 * declarations are guarded by the Texture define, while its vertex body uses the model matrix and
 * fragUV unconditionally. configureUniforms sends the multipliers, and clean forces that on every
 * draw.
 */
#include "render/shader/ShaderComponentWorldSpaceUVs.h"

#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderVocabulary.h"

ShaderComponentWorldSpaceUVs::ShaderComponentWorldSpaceUVs(ComponentShaderBase* shader) : ShaderComponent(shader) {}

void ShaderComponentWorldSpaceUVs::load() {
    if (!loaded) {
        // These literal names must match the uniform declared in getVertexVariablesString.
        xMultiplierLocation = glGetUniformLocation(shader->programId, "xMultiplier");
        yMultiplierLocation = glGetUniformLocation(shader->programId, "yMultiplier");
    }
    ShaderComponent::load();
}

std::string ShaderComponentWorldSpaceUVs::getVertexVariablesString() {
    // Without the Texture define earlier in the generated text, neither the multiplier uniforms
    // nor this component's own define are emitted.
    return GLSL_IFDEF + SHADER_COMPONENT_TEXTURE + GLSL_NEWLINE +
           GLSL_DEFINE + SHADER_COMPONENT_WORLDSPACEUVS + GLSL_NEWLINE +
           "uniform float xMultiplier, yMultiplier" + GLSL_END_STATEMENT +
           GLSL_ENDIF + GLSL_NEWLINE;
}

std::string ShaderComponentWorldSpaceUVs::getFragmentVariablesString() {
    return GLSL_IFDEF + SHADER_COMPONENT_TEXTURE + GLSL_NEWLINE +
           GLSL_DEFINE + SHADER_COMPONENT_WORLDSPACEUVS + GLSL_NEWLINE +
           GLSL_ENDIF + GLSL_NEWLINE;
}

std::string ShaderComponentWorldSpaceUVs::getVertexBodyString() {
    // The UV takes the world x and y after the model matrix, negated and scaled. A vertex at world
    // (2,3) with both multipliers 0.5 gets UV (-1,-1.5).
    return VARYING_FRAG_UV + " = (" + UNIFORM_MODEL_MAT + " * vec4(aVertexPosition, 1.0)" +
           ").xy * vec2(-xMultiplier, -yMultiplier)" + GLSL_END_STATEMENT;
}

std::string ShaderComponentWorldSpaceUVs::getFragmentBodyString() { return ""; }

std::string ShaderComponentWorldSpaceUVs::getOutColorMod() { return ""; }

void ShaderComponentWorldSpaceUVs::configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable*) {
    // Both multipliers are sent on each configure, so changes to the fields reach the program when
    // this next runs.
    glUniform1f(xMultiplierLocation, xMultiplier);
    glUniform1f(yMultiplierLocation, yMultiplier);
}

void ShaderComponentWorldSpaceUVs::clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) {
    // makeDirty comes first and isDirty is cleared after the configure, so the multipliers are
    // uploaded on every draw.
    makeDirty();
    configureUniforms(stack, options, renderable);
    isDirty = false;
}
