/*
 * Builds GLSL 150 vertex and fragment texts from a fixed template and passes them to setSources,
 * splicing in each component's strings in list order. load links whichever sources are held at
 * that moment and then lets each component read its uniform locations from that program. Only
 * after that does it regenerate the sources for the next load. clean configures every component
 * only while the shader is dirty, then runs each component's own clean. unload drops the program
 * and marks the shader and every component dirty, so the first draw after reloading uploads all
 * uniforms again.
 */
#include "render/shader/ComponentShaderBase.h"

#include "render/shader/GeometryComponent.h"
#include "render/shader/ShaderComponent.h"
#include "render/shader/ShaderVocabulary.h"

ComponentShaderBase::ComponentShaderBase(bool autoRelease) : Shader(autoRelease) {}

// Components are deleted from the back, the reverse of the order they were appended in.
ComponentShaderBase::~ComponentShaderBase() {
    while (!components.empty()) {
        delete components.back();
        components.pop_back();
    }
}

// The three-argument setSources also sets hasGeometryShader, so the next load compiles and
// attaches a third stage; setSources clears isCompiled, which is why it is set true again
// afterwards.
void ComponentShaderBase::compileShader() {
    if (geometryComponent != nullptr) {
        std::string geometry = geometryComponent->getGeometryShaderString();
        std::string fragment = generateFragmentSource();
        std::string vertex = generateVertexSource();
        setSources(vertex, fragment, geometry);
    } else {
        std::string fragment = generateFragmentSource();
        std::string vertex = generateVertexSource();
        setSources(vertex, fragment);
    }
    isCompiled = true;
}

std::string ComponentShaderBase::generateVertexSource() {
    // With a geometry stage the vertex outputs carry the suffix while the fragment inputs keep the
    // plain names, so the geometry source is what joins the two stages.
    const std::string suffix = geometryComponent != nullptr ? GLSL_GEOMETRY_SUFFIX : GLSL_EMPTY;
    std::string text = "#version 150" + GLSL_NEWLINE;
    text += "in vec3 " + ATTRIBUTE_VERTEX_POSITION + GLSL_END_STATEMENT;
    text += "in vec4 " + ATTRIBUTE_VERTEX_COLOR + GLSL_END_STATEMENT;
    text += "in vec3 " + ATTRIBUTE_VERTEX_NORMALS + GLSL_END_STATEMENT;
    text += "in vec2 " + ATTRIBUTE_VERTEX_UVS + GLSL_END_STATEMENT;
    text += "out vec3 fragVert" + suffix + GLSL_END_STATEMENT;
    text += "out vec3 fragNormal" + suffix + GLSL_END_STATEMENT;
    text += "out vec4 fragColor" + suffix + GLSL_END_STATEMENT;
    text += "out vec2 fragUV" + suffix + GLSL_END_STATEMENT;
    if (geometryComponent != nullptr) text += geometryComponent->getVertexVariablesString();
    // Component declarations follow the built-in in and out lines in list order, so any component
    // text can use those names and any define an earlier component emitted.
    for (ShaderComponent* component : components) text += component->getVertexVariablesString();
    text += "void main(){" + GLSL_NEWLINE;
    text += GLSL_TAB + "fragVert" + suffix + "= aVertexPosition" + GLSL_END_STATEMENT;
    text += GLSL_TAB + "fragNormal" + suffix + " = aVertexNormals" + GLSL_END_STATEMENT;
    text += GLSL_TAB + "fragColor" + suffix + "= aVertexColor" + GLSL_END_STATEMENT;
    text += GLSL_TAB + "fragUV" + suffix + " = aVertexUVs" + GLSL_END_STATEMENT;
    // Component vertex bodies run after the built-in copies to the outputs, and the geometry
    // component's body runs last of all.
    for (ShaderComponent* component : components) text += component->getVertexBodyString();
    if (geometryComponent != nullptr) text += geometryComponent->getVertexBodyString();
    text += "}";
    return text;
}

std::string ComponentShaderBase::generateFragmentSource() {
    std::string text = "#version 150" + GLSL_NEWLINE;
    text += "in vec3 fragVert" + GLSL_END_STATEMENT;
    text += "in vec3 fragNormal" + GLSL_END_STATEMENT;
    text += "in vec4 fragColor" + GLSL_END_STATEMENT;
    text += "in vec2 fragUV" + GLSL_END_STATEMENT;
    text += "out vec4 outColor" + GLSL_END_STATEMENT;
    for (ShaderComponent* component : components) text += component->getFragmentVariablesString();
    text += "void main(){" + GLSL_NEWLINE;
    // modFrag starts as the vertex colour and fragment bodies may read or change it; outColor
    // itself is reset to white below, and only the out-colour mods shape it.
    text += "vec4 modFrag = fragColor" + GLSL_END_STATEMENT;
    for (ShaderComponent* component : components) text += component->getFragmentBodyString();
    text += FRAG_OUT_COLOR + " = vec4(1)" + GLSL_END_STATEMENT;
    // Out-colour mods apply in component order, so for example the alpha mod multiplies whatever
    // the earlier mods left in outColor.
    for (ShaderComponent* component : components) text += component->getOutColorMod();
    text += "}";
    return text;
}

void ComponentShaderBase::configureUniforms(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) {
    for (ShaderComponent* component : components) component->configureUniforms(stack, options, renderable);
}

void ComponentShaderBase::clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) {
    // Same dirty gate as Shader::clean, but this class's configureUniforms walks every component.
    if (isDirty) {
        configureUniforms(stack, options, renderable);
        isDirty = false;
    }
    // Each component's clean runs on every draw whether or not the shader was dirty; the
    // component's own flag decides whether it uploads again.
    for (ShaderComponent* component : components) component->clean(stack, options, renderable);
    if (geometryComponent != nullptr) geometryComponent->clean(stack, options, renderable);
}

void ComponentShaderBase::load() {
    // The base load links the held sources first, so each component's load can query locations in
    // programId.
    Shader::load();
    for (ShaderComponent* component : components) component->load();
    compileShader();
}

void ComponentShaderBase::unload() {
    for (ShaderComponent* component : components) component->unload();
    Shader::unload();
    // Everything is marked dirty so the first clean after the next load uploads every uniform into
    // the new program.
    makeDirty();
    for (ShaderComponent* component : components) component->makeDirty();
}
