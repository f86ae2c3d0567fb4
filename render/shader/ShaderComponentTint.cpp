/*
 * Adds a constant red, green and blue offset to the final colour through three float uniforms
 * declared in the fragment stage. load finds their locations once per linked program, and
 * configureUniforms sends the red, green and blue fields on each call.
 */
#include "render/shader/ShaderComponentTint.h"

#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderVocabulary.h"

ShaderComponentTint::ShaderComponentTint(ComponentShaderBase* shader, float red, float green, float blue)
    : ShaderComponent(shader), red(red), green(green), blue(blue) {}

// Locations are looked up only while the component is not yet loaded.
void ShaderComponentTint::load() {
    if (!loaded) {
        tintRedLocation = glGetUniformLocation(shader->programId, UNIFORM_TINT_RED.c_str());
        tintGreenLocation = glGetUniformLocation(shader->programId, UNIFORM_TINT_GREEN.c_str());
        tintBlueLocation = glGetUniformLocation(shader->programId, UNIFORM_TINT_BLUE.c_str());
    }
    ShaderComponent::load();
}

std::string ShaderComponentTint::getVertexVariablesString() { return GLSL_DEFINE + SHADER_COMPONENT_TINT + GLSL_NEWLINE; }

std::string ShaderComponentTint::getFragmentVariablesString() {
    std::string text = GLSL_DEFINE + SHADER_COMPONENT_TINT + GLSL_NEWLINE;
    for (const std::string* name : {&UNIFORM_TINT_RED, &UNIFORM_TINT_GREEN, &UNIFORM_TINT_BLUE}) {
        text += "uniform float " + *name + GLSL_END_STATEMENT;
    }
    return text;
}

std::string ShaderComponentTint::getVertexBodyString() { return ""; }

std::string ShaderComponentTint::getFragmentBodyString() { return ""; }

std::string ShaderComponentTint::getOutColorMod() {
    // The offsets are added, not multiplied, and alpha is not changed. A colour of (0.2,0.2,0.2)
    // with a red offset of 0.1 becomes (0.3,0.2,0.2). Negative fields darken the colour.
    return "// modify rgb" + GLSL_NEWLINE +
           FRAG_OUT_COLOR + ".r += " + UNIFORM_TINT_RED + GLSL_END_STATEMENT +
           FRAG_OUT_COLOR + ".g += " + UNIFORM_TINT_GREEN + GLSL_END_STATEMENT +
           FRAG_OUT_COLOR + ".b += " + UNIFORM_TINT_BLUE + GLSL_END_STATEMENT;
}

void ShaderComponentTint::configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable*) {
    glUniform1f(tintRedLocation, red);
    glUniform1f(tintGreenLocation, green);
    glUniform1f(tintBlueLocation, blue);
}
