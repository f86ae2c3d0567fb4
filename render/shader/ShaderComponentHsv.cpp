/*
 * Shifts the hue and scales the saturation and value of the final fragment colour through three
 * float uniforms. The component adds its define to both stages, declares the uniforms only in the
 * fragment stage and does all its work in the outColor modification, so it acts on the colour
 * after it has been assembled. load finds the uniform locations in the linked program and
 * configureUniforms sends the current field values, so configuring before load sends to location
 * -1, which GL ignores.
 */
#include "render/shader/ShaderComponentHsv.h"

#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderVocabulary.h"

ShaderComponentHsv::ShaderComponentHsv(ComponentShaderBase* shader, float hue, float saturation, float value)
    : ShaderComponent(shader), hue(hue), saturation(saturation), value(value) {}

// Locations are looked up only while the component is not yet loaded, since they stay fixed for a
// linked program.
void ShaderComponentHsv::load() {
    if (!loaded) {
        hueLocation = glGetUniformLocation(shader->programId, UNIFORM_HUE.c_str());
        saturationLocation = glGetUniformLocation(shader->programId, UNIFORM_SATURATION.c_str());
        valueLocation = glGetUniformLocation(shader->programId, UNIFORM_VALUE.c_str());
    }
    ShaderComponent::load();
}

std::string ShaderComponentHsv::getVertexVariablesString() { return GLSL_DEFINE + SHADER_COMPONENT_HSV + GLSL_NEWLINE; }

std::string ShaderComponentHsv::getFragmentVariablesString() {
    std::string text = GLSL_DEFINE + SHADER_COMPONENT_HSV + GLSL_NEWLINE;
    for (const std::string* name : {&UNIFORM_HUE, &UNIFORM_SATURATION, &UNIFORM_VALUE}) {
        text += "uniform float " + *name + GLSL_END_STATEMENT;
    }
    return text;
}

std::string ShaderComponentHsv::getVertexBodyString() { return ""; }

std::string ShaderComponentHsv::getFragmentBodyString() { return ""; }

// Each entry gets GLSL_END_STATEMENT appended, including the lone braces that scope the
// temporaries of each conversion. As an example, pure red (1,0,0) converts to hsv (0,1,1):
// step(b,g) is 1, so hsvP = (0,0,0,-1/3) and hsvQ = (1,0,0,0). That gives d = 1, h = 0, s ≈ 1 and
// v = 1. hsvE keeps the divisions finite for greys, where d and the maximum can be 0.
std::string ShaderComponentHsv::getOutColorMod() {
    const std::string statements[] = {
        "// convert current outColor to HSV\nvec4 hsvOutColor = outColor",
        "{vec4 hsvK = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0)",
        "vec4 hsvP = mix(vec4(hsvOutColor.bg, hsvK.wz), vec4(hsvOutColor.gb, hsvK.xy), step(hsvOutColor.b, hsvOutColor.g))",
        "vec4 hsvQ = mix(vec4(hsvP.xyw, hsvOutColor.r), vec4(hsvOutColor.r, hsvP.yzx), step(hsvP.x, hsvOutColor.r))",
        "float hsvD = hsvQ.x - min(hsvQ.w, hsvQ.y)",
        "float hsvE = 1.0e-10",
        "hsvOutColor = vec4(abs(hsvQ.z + (hsvQ.w - hsvQ.y) / (6.0 * hsvD + hsvE)), hsvD / (hsvQ.x + hsvE), hsvQ.x, 1)",
        "}",
        "// modify hsv here\nhsvOutColor.r += " + UNIFORM_HUE,
        "hsvOutColor.g *= " + UNIFORM_SATURATION,
        "hsvOutColor.b *= " + UNIFORM_VALUE,
        "// convert back\n{vec4 K = vec4(1.0, 2.0 / 3.0, 1.0 / 3.0, 3.0)",
        "vec3 p = abs(fract(hsvOutColor.xxx + K.xyz) * 6.0 - K.www)",
        "vec3 rgbOutColor =  hsvOutColor.z * mix(K.xxx, clamp(p - K.xxx, 0.0, 1.0), hsvOutColor.y)",
        FRAG_OUT_COLOR + " = vec4(rgbOutColor.rgb, outColor.w)",
        "}",
    };
    std::string text;
    for (const std::string& statement : statements) text += statement + GLSL_END_STATEMENT;
    return text;
}

void ShaderComponentHsv::configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable*) {
    // Hue is in turns, so whole turns can go; this keeps a hue that a holder
    // advances every frame bounded.
    while (hue > 1.0f) hue -= 1.0f;
    // All three values are sent on each configure, so a change to the public fields reaches the
    // program only when this runs again.
    glUniform1f(hueLocation, hue);
    glUniform1f(saturationLocation, saturation);
    glUniform1f(valueLocation, value);
}
