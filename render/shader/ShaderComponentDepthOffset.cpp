/*
 * Writes gl_FragDepth as the window depth plus a uniform offset. The offset drops by 0.00001 with
 * each configure within one frame and resets to 0 when a new frame starts.
 */
#include "render/shader/ShaderComponentDepthOffset.h"

#include <GL/glew.h>

#include "core/Step.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderVocabulary.h"

float ShaderComponentDepthOffset::currentOffset = 0.0f;
std::uint64_t ShaderComponentDepthOffset::lastCycle = 0;

ShaderComponentDepthOffset::ShaderComponentDepthOffset(ComponentShaderBase* shader) : ShaderComponent(shader) {}

std::string ShaderComponentDepthOffset::getVertexVariablesString() { return ""; }

std::string ShaderComponentDepthOffset::getFragmentVariablesString() {
    return GLSL_DEFINE + SHADER_COMPONENT_DEPTH_OFFSET + GLSL_NEWLINE + "uniform float " + UNIFORM_DEPTH_OFFSET +
           GLSL_END_STATEMENT;
}

std::string ShaderComponentDepthOffset::getVertexBodyString() { return ""; }

std::string ShaderComponentDepthOffset::getFragmentBodyString() { return ""; }

std::string ShaderComponentDepthOffset::getOutColorMod() {
    return "gl_FragDepth = gl_FragCoord.z + " + UNIFORM_DEPTH_OFFSET + GLSL_END_STATEMENT;
}

void ShaderComponentDepthOffset::configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable*) {
    // frameStep.cycles identifies the frame: the first configure of a frame uploads 0, the second
    // -0.00001 and the third -0.00002. The offset moves only when configureUniforms runs, which
    // the dirty gate in clean limits.
    if (frameStep.cycles == lastCycle) {
        currentOffset -= 0.00001f;
    } else {
        lastCycle = frameStep.cycles;
        currentOffset = 0.0f;
    }
    // The location is looked up on every call, so no load override is needed.
    glUniform1f(glGetUniformLocation(shader->programId, UNIFORM_DEPTH_OFFSET.c_str()), currentOffset);
}
