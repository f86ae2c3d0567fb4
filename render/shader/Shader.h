#pragma once
// A GLSL program resource: the texts of a vertex, a fragment and an optional
// geometry stage, compiled and linked at load, with the locations of the four
// vertex attributes and of the light count. Sources come from files, fixed
// texts or a generator in a derived class.

#include <string>

#include <GL/glew.h>

#include "core/NodeResource.h"

class MatrixStack;
class NodeRenderable;
class RenderOptions;

class Shader : public NodeResource {
public:
    GLint numLightsLocation = -1;
    GLint aVertexPositionLocation = -1;
    GLint aVertexColorLocation = -1;
    GLint aVertexNormalsLocation = -1;
    GLint aVertexUVsLocation = -1;
    GLuint programId = 0;
    bool hasGeometryShader = false;
    bool isDirty = true;
    std::string vertexFile;
    std::string fragmentFile;
    std::string geometryFile;
    std::string vertexSource;
    std::string fragmentSource;
    std::string geometrySource;
    bool isCompiled = false;

    explicit Shader(bool autoRelease);
    // Reads fileBase + ".vert", ".frag" and, with a geometry stage, ".geom".
    Shader(bool hasGeometryShader, bool autoRelease, std::string fileBase);
    // Gives back a program that is still loaded, so that dropping a shader
    // never leaks its GL program.
    ~Shader() override;

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void loadFromFile(std::string vertexFile, std::string fragmentFile);
    void loadFromFile(std::string vertexFile, std::string fragmentFile, std::string geometryFile);
    void setSources(std::string vertexSource, std::string fragmentSource);
    void setSources(std::string vertexSource, std::string fragmentSource, std::string geometrySource);

    // Returns the stage object's name, or all bits set when it does not compile.
    static GLuint compileStage(GLenum type, const char* source, GLint length);

    void load() override;
    void unload() override;

    virtual void configureUniforms(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable);
    // Configures the uniforms when the shader is dirty; called once per draw
    // after the program was made current.
    virtual void clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable);
    virtual void makeDirty();
};
