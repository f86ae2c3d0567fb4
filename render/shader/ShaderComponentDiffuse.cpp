/*
 * Adds per-light ambient and diffuse shading, gamma-corrected and summed over the lights, and
 * multiplies the final colour by it unless a BLINN or PHONG define is present. Lights are uploaded
 * on every draw: all of them after a load, and only dirty ones otherwise.
 */
#include "render/shader/ShaderComponentDiffuse.h"

#include "render/shader/LightingUniforms.h"
#include "render/shader/ShaderVocabulary.h"

ShaderComponentDiffuse::ShaderComponentDiffuse(ComponentShaderBase* shader) : ShaderComponent(shader) {}

void ShaderComponentDiffuse::load() {
    // A freshly linked program holds no light values, so the next successful configure must upload
    // every light.
    if (!loaded) everyLightPending = true;
    ShaderComponent::load();
}

std::string ShaderComponentDiffuse::getVertexVariablesString() {
    return GLSL_DEFINE + SHADER_COMPONENT_DIFFUSE + GLSL_NEWLINE;
}

std::string ShaderComponentDiffuse::getFragmentVariablesString() {
    return GLSL_DEFINE + SHADER_COMPONENT_DIFFUSE + GLSL_NEWLINE + GLSL_INCLUDE_LIGHT;
}

std::string ShaderComponentDiffuse::getVertexBodyString() { return GLSL_EMPTY; }

// The ifndef guards let a Blinn or Phong component take over lighting; every component's defines
// come before main, so their order in the list does not matter.
std::string ShaderComponentDiffuse::getFragmentBodyString() {
    return GLSL_IFNDEF + SHADER_COMPONENT_BLINN + GLSL_NEWLINE +
           GLSL_IFNDEF + SHADER_COMPONENT_PHONG + GLSL_NEWLINE +
           "mat3 normalMatrix = transpose(inverse(mat3(" + UNIFORM_MODEL_MAT + ")))" + GLSL_END_STATEMENT +
           "vec3 normal = normalize(normalMatrix * fragNormal)" + GLSL_END_STATEMENT +
           "vec3 fragWorldPosition = vec3(" + UNIFORM_MODEL_MAT + " * vec4(fragVert, 1))" + GLSL_END_STATEMENT +
           "vec3 outDiffuse = vec3(0)" + GLSL_END_STATEMENT +
           "float attenuation = 1.0" + GLSL_END_STATEMENT +
           "vec3 surfaceToLight = vec3(0)" + GLSL_END_STATEMENT +
           "for(int i = 0; i < " + UNIFORM_NUM_LIGHTS + "; ++i){" + GLSL_NEWLINE +
           GLSL_LIGHT_ATTENUATION +
           "vec3 ambient = vec3(" + UNIFORM_LIGHTS + "[i].ambientCoefficient) * " + UNIFORM_LIGHTS +
           "[i].intensities" + GLSL_END_STATEMENT +
           "//diffuse" + GLSL_NEWLINE +
           "float diffuseCoefficient = max(0.0, dot(normal, surfaceToLight))" + GLSL_END_STATEMENT +
           "vec3 diffuse = diffuseCoefficient * modFrag.rgb * " + UNIFORM_LIGHTS + "[i].intensities" +
           GLSL_END_STATEMENT +
           "//linear color (color before gamma correction)" + GLSL_NEWLINE +
           "vec3 linearColor = ambient + (attenuation * (diffuse))" + GLSL_END_STATEMENT +
           "//final color (after gamma correction)" + GLSL_NEWLINE +
           "vec3 gamma = vec3(0.4545454)" + GLSL_END_STATEMENT +
           "vec3 gammaColor = pow(linearColor, gamma)" + GLSL_END_STATEMENT +
           "outDiffuse += gammaColor" + GLSL_END_STATEMENT +
           "}" + GLSL_NEWLINE +
           GLSL_ENDIF + GLSL_NEWLINE +
           GLSL_ENDIF + GLSL_NEWLINE;
}

// Multiplies the colour by the summed lighting and keeps alpha through the 1 in the vec4; the sum
// is not clamped here, so two lights giving 0.6 each add up to 1.2.
std::string ShaderComponentDiffuse::getOutColorMod() {
    return GLSL_IFNDEF + SHADER_COMPONENT_BLINN + GLSL_NEWLINE +
           GLSL_IFNDEF + SHADER_COMPONENT_PHONG + GLSL_NEWLINE +
           FRAG_OUT_COLOR + " *= vec4(outDiffuse, 1)" + GLSL_END_STATEMENT +
           GLSL_ENDIF + GLSL_NEWLINE +
           GLSL_ENDIF + GLSL_NEWLINE;
}

void ShaderComponentDiffuse::configureUniforms(MatrixStack*, RenderOptions* options, NodeRenderable* renderable) {
    // everyLightPending stays set until configureLights returns true, that is, until a mesh is
    // drawn with a light list.
    if (configureLights(options, renderable, everyLightPending)) everyLightPending = false;
}

// Skips the dirty gate, so dirty lights are uploaded on every draw and not only after makeDirty.
void ShaderComponentDiffuse::clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) {
    configureUniforms(stack, options, renderable);
}
