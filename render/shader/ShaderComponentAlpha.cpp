/*
 * Declares a float alpha uniform in the fragment stage and multiplies the final colour's w by it,
 * after earlier out-colour mods have run; the value comes from the alpha field.
 */
#include "render/shader/ShaderComponentAlpha.h"

#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderVocabulary.h"

ShaderComponentAlpha::ShaderComponentAlpha(ComponentShaderBase* shader, float alpha)
    : ShaderComponent(shader), alpha(alpha) {}

void ShaderComponentAlpha::load() {
    // Looked up once per load, after the owning shader has linked its program; an unload followed
    // by a load looks it up again.
    if (!loaded) alphaLocation = glGetUniformLocation(shader->programId, UNIFORM_ALPHA.c_str());
    ShaderComponent::load();
}

// The vertex stage gets only the define, so other components' vertex text can test whether this
// component is present.
std::string ShaderComponentAlpha::getVertexVariablesString() { return GLSL_DEFINE + SHADER_COMPONENT_ALPHA + GLSL_NEWLINE; }

std::string ShaderComponentAlpha::getFragmentVariablesString() {
    return GLSL_DEFINE + SHADER_COMPONENT_ALPHA + GLSL_NEWLINE + "uniform float " + UNIFORM_ALPHA + GLSL_END_STATEMENT;
}

std::string ShaderComponentAlpha::getVertexBodyString() { return ""; }

std::string ShaderComponentAlpha::getFragmentBodyString() { return ""; }

std::string ShaderComponentAlpha::getOutColorMod() {
    return "// multiply alpha" + GLSL_NEWLINE + FRAG_OUT_COLOR + ".w *= " + UNIFORM_ALPHA + GLSL_END_STATEMENT;
}

// alpha is uploaded only on a dirty clean, so a change to the field reaches the GPU only after
// makeDirty.
void ShaderComponentAlpha::configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable*) {
    glUniform1f(alphaLocation, alpha);
}
