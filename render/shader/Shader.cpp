/*
 * Compiles and links a GLSL program from held source texts on load, and deletes it on unload or
 * destruction. setSources stores the texts and marks the shader dirty and uncompiled. load
 * compiles each stage, links them, drops the stage objects and caches the attribute and
 * light-count locations. clean calls configureUniforms once while the shader is dirty. Sources
 * must be set before load, and new sources take effect only after an unload and a fresh load,
 * because load builds nothing while already loaded.
 */
#include "render/shader/Shader.h"

#include <vector>

#include "core/FileUtils.h"
#include "core/Log.h"
#include "render/shader/ShaderVocabulary.h"

namespace {

// The reported length includes the terminating zero, so the zero-filled buffer holds a complete C
// string.
std::string infoLogOfProgram(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    // With no log (length 0) the result is an empty string and no buffer is made.
    if (length <= 0) return {};
    std::vector<char> log(static_cast<std::size_t>(length), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return std::string(log.data());
}

std::string infoLogOfStage(GLuint stage) {
    GLint length = 0;
    glGetShaderiv(stage, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return {};
    std::vector<char> log(static_cast<std::size_t>(length), '\0');
    glGetShaderInfoLog(stage, length, nullptr, log.data());
    return std::string(log.data());
}

// The length is passed explicitly, so GL reads exactly the text's characters; the appended zero
// only terminates the copy.
GLuint compileText(GLenum type, const std::string& text) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    return Shader::compileStage(type, buffer.data(), static_cast<GLint>(text.size()));
}

}  // namespace

Shader::Shader(bool autoRelease) : NodeResource(autoRelease) {}

// The files are read at construction, so the texts are held before the first load; without the
// geometry flag only two files are read.
Shader::Shader(bool hasGeometryShader, bool autoRelease, std::string fileBase)
    : NodeResource(autoRelease), hasGeometryShader(hasGeometryShader) {
    if (hasGeometryShader) {
        loadFromFile(fileBase + ".vert", fileBase + ".frag", fileBase + ".geom");
    } else {
        loadFromFile(fileBase + ".vert", fileBase + ".frag");
    }
}

Shader::~Shader() {
    if (loaded && glIsProgram(programId)) glDeleteProgram(programId);
}

void Shader::loadFromFile(std::string vertexFile, std::string fragmentFile) {
    this->vertexFile = vertexFile;
    this->fragmentFile = fragmentFile;
    std::string vertexText = readFile(vertexFile);
    std::string fragmentText = readFile(fragmentFile);
    setSources(vertexText, fragmentText);
}

void Shader::loadFromFile(std::string vertexFile, std::string fragmentFile, std::string geometryFile) {
    this->vertexFile = vertexFile;
    this->fragmentFile = fragmentFile;
    this->geometryFile = geometryFile;
    std::string vertexText = readFile(vertexFile);
    std::string fragmentText = readFile(fragmentFile);
    std::string geometryText = readFile(geometryFile);
    setSources(vertexText, fragmentText, geometryText);
}

void Shader::setSources(std::string vertexSource, std::string fragmentSource) {
    this->vertexSource = std::move(vertexSource);
    this->fragmentSource = std::move(fragmentSource);
    // Clearing the flag here means a shader switched from three stages back to two stops compiling
    // its old geometry text.
    hasGeometryShader = false;
    isDirty = true;
    isCompiled = false;
}

void Shader::setSources(std::string vertexSource, std::string fragmentSource, std::string geometrySource) {
    this->vertexSource = std::move(vertexSource);
    this->fragmentSource = std::move(fragmentSource);
    this->geometrySource = std::move(geometrySource);
    hasGeometryShader = true;
    // Dirty makes the next clean configure uniforms; isCompiled is cleared here and set again by a
    // generator after it sets sources.
    isDirty = true;
    isCompiled = false;
}

// On success returns the stage; on failure logs the source and the compiler log, deletes the
// stage, and returns all bits set.
GLuint Shader::compileStage(GLenum type, const char* source, GLint length) {
    GLuint stage = glCreateShader(type);
    glShaderSource(stage, 1, &source, &length);
    glCompileShader(stage);
    GLint status = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE) return stage;
    // The source is printed using its length, so output stops exactly at the end of the text.
    std::string message = "Shader could not be compiled.\n\n" + std::string(source, static_cast<std::size_t>(length)) +
                          "\n\n\t" + infoLogOfStage(stage);
    logError(message);
    glDeleteShader(stage);
    return static_cast<GLuint>(-1);
}

void Shader::load() {
    // A loaded shader keeps its current program; new sources need an unload first.
    if (!loaded) {
        GLuint vertexStage = compileText(GL_VERTEX_SHADER, vertexSource);
        GLuint fragmentStage = compileText(GL_FRAGMENT_SHADER, fragmentSource);
        GLuint geometryStage = 0;
        // geometryStage stays 0 without a geometry stage and is then neither attached nor deleted.
        if (hasGeometryShader) geometryStage = compileText(GL_GEOMETRY_SHADER, geometrySource);

        programId = glCreateProgram();
        glAttachShader(programId, vertexStage);
        glAttachShader(programId, fragmentStage);
        if (hasGeometryShader) glAttachShader(programId, geometryStage);
        glLinkProgram(programId);

        GLint status = GL_FALSE;
        glGetProgramiv(programId, GL_LINK_STATUS, &status);
        // The log is read before the program is deleted, because deleting the program discards its
        // log.
        if (status == GL_FALSE) {
            std::string message = "Shader could not be loaded" + infoLogOfProgram(programId);
            glDeleteProgram(programId);
            logError(message);
        }

        // Once linked, a program no longer needs its stage objects, so they are detached and
        // deleted here.
        glDetachShader(programId, vertexStage);
        glDetachShader(programId, fragmentStage);
        glDeleteShader(vertexStage);
        glDeleteShader(fragmentStage);
        if (hasGeometryShader) glDeleteShader(geometryStage);

        // A name the program does not use gives -1; for example, a shader without lighting gets
        // numLightsLocation -1, which glUniform calls ignore.
        aVertexPositionLocation = glGetAttribLocation(programId, ATTRIBUTE_VERTEX_POSITION.c_str());
        aVertexColorLocation = glGetAttribLocation(programId, ATTRIBUTE_VERTEX_COLOR.c_str());
        aVertexNormalsLocation = glGetAttribLocation(programId, ATTRIBUTE_VERTEX_NORMALS.c_str());
        aVertexUVsLocation = glGetAttribLocation(programId, ATTRIBUTE_VERTEX_UVS.c_str());
        numLightsLocation = glGetUniformLocation(programId, UNIFORM_NUM_LIGHTS.c_str());
    }
    NodeResource::load();
}

void Shader::unload() {
    if (loaded) {
        // Resetting the locations to -1 and marking the shader dirty makes the next load query
        // them again and upload the uniforms again.
        if (glIsProgram(programId)) {
            glDeleteProgram(programId);
            programId = 0;
            aVertexPositionLocation = -1;
            aVertexColorLocation = -1;
            aVertexNormalsLocation = -1;
            aVertexUVsLocation = -1;
            numLightsLocation = -1;
            isDirty = true;
            isCompiled = false;
        } else {
            logError("not actually a shader?");
        }
    }
    NodeResource::unload();
}

// The base shader has no uniforms; derived shaders override this to upload theirs.
void Shader::configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable*) {}

// Uploads at most once between makeDirty calls: for example, of two draws after a load, only the
// first configures.
void Shader::clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) {
    if (isDirty) {
        configureUniforms(stack, options, renderable);
        isDirty = false;
    }
}

void Shader::makeDirty() { isDirty = true; }
