/*
 * Supplies vertex placement and the transform matrices. The component declares model, view,
 * projection and combined mat4 uniforms and writes gl_Position from the combined one. After load
 * has found the four locations, configureUniforms copies the matching matrices from the
 * MatrixStack of the current draw. Other components' generated text refers to these uniform names,
 * such as the model and view matrices in the fragment stage.
 */
#include "render/shader/ShaderComponentMVP.h"

#include <glm/gtc/type_ptr.hpp>

#include "core/MatrixStack.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderVocabulary.h"

ShaderComponentMVP::ShaderComponentMVP(ComponentShaderBase* shader) : ShaderComponent(shader) {}

void ShaderComponentMVP::load() {
    if (!loaded) {
        modelMatLocation = glGetUniformLocation(shader->programId, UNIFORM_MODEL_MAT.c_str());
        viewMatLocation = glGetUniformLocation(shader->programId, UNIFORM_VIEW_MAT.c_str());
        projectionMatLocation = glGetUniformLocation(shader->programId, UNIFORM_PROJECTION_MAT.c_str());
        mvpLocation = glGetUniformLocation(shader->programId, UNIFORM_MVP.c_str());
    }
    ShaderComponent::load();
}

std::string ShaderComponentMVP::getVertexVariablesString() {
    std::string text = GLSL_DEFINE + SHADER_COMPONENT_MVP + GLSL_NEWLINE;
    for (const std::string* name : {&UNIFORM_MODEL_MAT, &UNIFORM_VIEW_MAT, &UNIFORM_PROJECTION_MAT, &UNIFORM_MVP}) {
        text += "uniform mat4 " + *name + GLSL_END_STATEMENT;
    }
    return text;
}

// The fragment stage gets the same define and uniform declarations, so fragment code such as
// lighting can read the model and view matrices.
std::string ShaderComponentMVP::getFragmentVariablesString() { return getVertexVariablesString(); }

std::string ShaderComponentMVP::getVertexBodyString() {
    // The position is extended with w = 1 so that translations in the combined matrix apply.
    return GLSL_TAB + "gl_Position = " + UNIFORM_MVP + " * vec4(aVertexPosition, 1.0)" + GLSL_END_STATEMENT;
}

std::string ShaderComponentMVP::getFragmentBodyString() { return ""; }

std::string ShaderComponentMVP::getOutColorMod() { return ""; }

// stack must be non-null. GL_FALSE means no transpose, which matches glm's column-major storage,
// and a location of -1 makes GL ignore that upload.
void ShaderComponentMVP::configureUniforms(MatrixStack* stack, RenderOptions*, NodeRenderable*) {
    glUniformMatrix4fv(modelMatLocation, 1, GL_FALSE, glm::value_ptr(stack->currentModelMatrix));
    glUniformMatrix4fv(viewMatLocation, 1, GL_FALSE, glm::value_ptr(stack->viewMatrix));
    glUniformMatrix4fv(projectionMatLocation, 1, GL_FALSE, glm::value_ptr(stack->projectionMatrix));
    glUniformMatrix4fv(mvpLocation, 1, GL_FALSE, glm::value_ptr(*stack->getMVP()));
}
