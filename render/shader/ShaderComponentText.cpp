/*
 * Draws text by pairing a uniform text colour with coverage from the red channel of the mesh's
 * first texture. The component declares the sampler array and texture count only when no Texture
 * define precedes it, and it always declares the colour uniform. configureUniforms binds the mesh
 * textures through bindMeshTextures and sends textColor. clean then also has the whole shader
 * configure itself.
 */
#include "render/shader/ShaderComponentText.h"

#include "render/shader/ComponentShaderBase.h"
#include "render/shader/MeshTextureBinding.h"
#include "render/shader/ShaderVocabulary.h"

ShaderComponentText::ShaderComponentText(ComponentShaderBase* shader) : ShaderComponent(shader) {}

// Locations are queried only before the first load of the linked program.
void ShaderComponentText::load() {
    if (!loaded) {
        numTexturesLocation = glGetUniformLocation(shader->programId, UNIFORM_NUM_TEXTURES.c_str());
        textColorLocation = glGetUniformLocation(shader->programId, UNIFORM_TEXT_COLOR.c_str());
        textureSamplerLocation = glGetUniformLocation(shader->programId, UNIFORM_TEXTURE_SAMPLER.c_str());
    }
    ShaderComponent::load();
}

std::string ShaderComponentText::getVertexVariablesString() { return GLSL_DEFINE + SHADER_COMPONENT_TEXT + GLSL_NEWLINE; }

std::string ShaderComponentText::getFragmentVariablesString() {
    // A Texture component earlier in the list already declares the sampler
    // array and the texture count.
    return GLSL_DEFINE + SHADER_COMPONENT_TEXT + GLSL_NEWLINE +
           GLSL_IFNDEF + SHADER_COMPONENT_TEXTURE + GLSL_NEWLINE +
           "uniform sampler2D " + UNIFORM_TEXTURE_SAMPLER + "[" + std::to_string(kTextureSamplerCount) + "]" +
           GLSL_END_STATEMENT + "uniform int " + UNIFORM_NUM_TEXTURES + GLSL_END_STATEMENT +
           GLSL_ENDIF + GLSL_NEWLINE +
           "uniform vec3 " + UNIFORM_TEXT_COLOR + GLSL_END_STATEMENT;
}

std::string ShaderComponentText::getVertexBodyString() { return ""; }

// With no textures, textModFrag stays (0,0,0,0), so the multiply below leaves the fragment
// transparent black. For a texel with red 0.8 and textColor (1,0,0), textModFrag is (1,0,0,0.8).
std::string ShaderComponentText::getFragmentBodyString() {
    return "vec4 textModFrag = vec4(0, 0, 0, 0)" + GLSL_END_STATEMENT +
           "if(" + UNIFORM_NUM_TEXTURES + " > 0){" + GLSL_NEWLINE +
           "textModFrag = vec4(" + UNIFORM_TEXT_COLOR + ".rgb, texture(" + UNIFORM_TEXTURE_SAMPLER + "[" + "0" + "], " +
           VARYING_FRAG_UV + ").r)" + GLSL_END_STATEMENT +
           "}" + GLSL_NEWLINE;
}

// This multiplies rather than assigns, so outColor must already hold a colour. A white, opaque
// outColor yields exactly the text colour and coverage.
std::string ShaderComponentText::getOutColorMod() { return FRAG_OUT_COLOR + " *= textModFrag" + GLSL_END_STATEMENT; }

void ShaderComponentText::configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable* renderable) {
    bindMeshTextures(renderable, numTexturesLocation, textureSamplerLocation);
    // textColor is sent on each configure, so changing the field takes effect at the next one.
    glUniform3f(textColorLocation, textColor.r, textColor.g, textColor.b);
}

void ShaderComponentText::clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) {
    configureUniforms(stack, options, renderable);
    shader->configureUniforms(stack, options, renderable);
}
