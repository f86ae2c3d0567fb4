/*
 * Textures fragments from the mesh being drawn. The component declares a sampler array and a
 * texture count, blends the bound textures into modFrag in the fragment body and multiplies
 * outColor by it. Optionally it discards fragments by alpha. load finds the locations, and
 * configureUniforms hands them to bindMeshTextures with the renderable. clean forces that
 * configure on each draw.
 */
#include "render/shader/ShaderComponentTexture.h"

#include <locale>
#include <sstream>

#include "render/shader/ComponentShaderBase.h"
#include "render/shader/MeshTextureBinding.h"
#include "render/shader/ShaderVocabulary.h"

ShaderComponentTexture::ShaderComponentTexture(ComponentShaderBase* shader) : ShaderComponent(shader) {}

void ShaderComponentTexture::load() {
    if (!loaded) {
        numTexturesLocation = glGetUniformLocation(shader->programId, UNIFORM_NUM_TEXTURES.c_str());
        textureSamplerLocation = glGetUniformLocation(shader->programId, UNIFORM_TEXTURE_SAMPLER.c_str());
    }
    ShaderComponent::load();
}

std::string ShaderComponentTexture::getVertexVariablesString() {
    return GLSL_DEFINE + SHADER_COMPONENT_TEXTURE + GLSL_NEWLINE;
}

std::string ShaderComponentTexture::getFragmentVariablesString() {
    return GLSL_DEFINE + SHADER_COMPONENT_TEXTURE + GLSL_NEWLINE +
           "uniform sampler2D " + UNIFORM_TEXTURE_SAMPLER + "[" + std::to_string(kTextureSamplerCount) + "]" +
           GLSL_END_STATEMENT + "uniform int " + UNIFORM_NUM_TEXTURES + GLSL_END_STATEMENT;
}

std::string ShaderComponentTexture::getVertexBodyString() { return ""; }

// The first texture replaces modFrag and each later one is mixed half and half with the running
// result. With three textures the weights are 0.25, 0.25 and 0.5. When the count is 0, modFrag is
// left as it was.
std::string ShaderComponentTexture::getFragmentBodyString() {
    std::string text = "if(" + UNIFORM_NUM_TEXTURES + " > 0){" + GLSL_NEWLINE;
    for (int k = 0; k < kTextureSamplerCount; ++k) {
        const std::string index = std::to_string(k);
        text += "\tif (" + UNIFORM_NUM_TEXTURES + " > " + index + "){" + GLSL_NEWLINE;
        if (k == 0) {
            text += "\t\tmodFrag = vec4(texture(" + UNIFORM_TEXTURE_SAMPLER + "[" + index + "], " + VARYING_FRAG_UV +
                    ").rgba)" + GLSL_END_STATEMENT;
        } else {
            text += "\t\tmodFrag = mix(modFrag, texture(" + UNIFORM_TEXTURE_SAMPLER + "[" + index + "], " +
                    VARYING_FRAG_UV + ").rgba, 0.5)" + GLSL_END_STATEMENT;
        }
        text += "\t}" + GLSL_NEWLINE;
    }
    text += "}" + GLSL_NEWLINE;
    // A negative threshold emits no discard test. The test runs even with no textures bound, so it
    // then checks modFrag's existing alpha.
    if (alphaDiscardThreshold >= 0.0f) {
        std::ostringstream threshold;
        // The classic locale guarantees a '.' decimal separator, which GLSL requires. A threshold
        // of 0.1 emits "if(modFrag.a <= 0.1){discard;}".
        threshold.imbue(std::locale::classic());
        threshold << alphaDiscardThreshold;
        text += "if(modFrag.a <= " + threshold.str() + "){discard;}" + GLSL_NEWLINE;
    }
    return text;
}

std::string ShaderComponentTexture::getOutColorMod() { return FRAG_OUT_COLOR + " *= modFrag" + GLSL_END_STATEMENT; }

void ShaderComponentTexture::configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable* renderable) {
    bindMeshTextures(renderable, numTexturesLocation, textureSamplerLocation);
}

void ShaderComponentTexture::clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) {
    // makeDirty runs before the configure and isDirty is cleared after it, so the textures are
    // rebound for this renderable on every call.
    makeDirty();
    configureUniforms(stack, options, renderable);
    isDirty = false;
}
