/*
 * Keeps a mesh's vertex and index arrays in step with its GL vertex array and buffers. load makes
 * the three names and uploads; uploadBuffers sends both arrays whole when dirty; render loads and
 * uploads as needed, checks the names, binds attributes when pending, and draws with the mesh's
 * texture settings. load, uploadBuffers, render and configureVertexAttribute put back the
 * vertex-array binding they found.
 */
#include "render/MeshInterface.h"

#include <cstddef>

#include "core/Log.h"
#include "core/RenderOptions.h"
#include "render/Material.h"
#include "render/Texture.h"
#include "render/shader/Shader.h"

namespace {
GLuint boundName(GLenum binding) {
    GLint name = 0;
    glGetIntegerv(binding, &name);
    return static_cast<GLuint>(name);
}

// Vertices are interleaved, so each attribute steps by a whole Vertex.
constexpr GLsizei kVertexStride = sizeof(Vertex);
}  // namespace

MeshInterface::MeshInterface(GLenum primitiveType) : NodeResource(true), primitiveType(primitiveType) {
    // load already uploads, because dirty starts true, so this second call finds the mesh clean
    // and returns.
    MeshInterface::load();
    MeshInterface::uploadBuffers();
}

MeshInterface::~MeshInterface() {
    // Names deleted behind the mesh's back: leave them and the references
    // alone rather than deleting whatever now owns those names.
    const char* warning = nullptr;
    if (vaoId != 0 && glIsVertexArray(vaoId) != GL_TRUE) {
        warning = "Mesh VAO is invalid";
    } else if (vboId != 0 && glIsBuffer(vboId) != GL_TRUE) {
        warning = "Mesh VBO is invalid";
    } else if (iboId != 0 && glIsBuffer(iboId) != GL_TRUE) {
        warning = "Mesh IBO is invalid";
    }
    if (warning != nullptr) {
        logWarning(warning);
        return;
    }
    glDeleteVertexArrays(1, &vaoId);
    glDeleteBuffers(1, &vboId);
    glDeleteBuffers(1, &iboId);
    for (Texture* texture : textures) texture->release();
    for (Material* material : materials) material->release();
    vaoId = 0;
    vboId = 0;
    iboId = 0;
}

void MeshInterface::load() {
    if (loaded) return;
    const GLuint savedVao = boundName(GL_VERTEX_ARRAY_BINDING);
    const GLuint savedArrayBuffer = boundName(GL_ARRAY_BUFFER_BINDING);
    const GLuint savedElementBuffer = boundName(GL_ELEMENT_ARRAY_BUFFER_BINDING);

    // The element-buffer binding belongs to the bound vertex array; unbinding
    // first keeps the caller's vertex array untouched.
    glBindVertexArray(0);
    glGenVertexArrays(1, &vaoId);
    glGenBuffers(1, &vboId);
    glGenBuffers(1, &iboId);
    for (Texture* texture : textures) texture->load();

    // Binding the element buffer while vaoId is bound records it in that vertex array, so draws of
    // vaoId use iboId.
    glBindVertexArray(vaoId);
    glBindBuffer(GL_ARRAY_BUFFER, vboId);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, iboId);

    glBindVertexArray(savedVao);
    glBindBuffer(GL_ARRAY_BUFFER, savedArrayBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, savedElementBuffer);

    // Fresh names hold no data, so the arrays must be sent again; dirty is true here on first load
    // or after unload.
    uploadBuffers();
    loaded = true;
}

void MeshInterface::unload() {
    if (!loaded) return;
    glDeleteBuffers(1, &iboId);
    glDeleteBuffers(1, &vboId);
    glDeleteVertexArrays(1, &vaoId);
    for (Texture* texture : textures) texture->unload();
    vaoId = 0;
    vboId = 0;
    iboId = 0;
    // The next load uploads the arrays again, and the next draw binds the attributes afresh.
    dirty = true;
    attributesPending = true;
    loaded = false;
}

void MeshInterface::uploadBuffers() {
    if (!dirty) return;
    const GLuint savedVao = boundName(GL_VERTEX_ARRAY_BINDING);
    // Unbinding the vertex array first keeps the element-buffer bind below out of the caller's
    // vertex array.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, vboId);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 bufferUsage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, iboId);
    // Indices are 4 bytes each; for example, 36 indices send 144 bytes.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), bufferUsage);
    dirty = false;
    glBindVertexArray(savedVao);
}

bool MeshInterface::buffersValid() {
    // The checks run in order VAO, VBO, IBO and stop at the first failure, so each call logs at
    // most one warning.
    if (glIsVertexArray(vaoId) != GL_TRUE) {
        logWarning("Mesh VAO is invalid");
        return false;
    }
    if (glIsBuffer(vboId) != GL_TRUE) {
        logWarning("Mesh VBO is invalid");
        return false;
    }
    if (glIsBuffer(iboId) != GL_TRUE) {
        logWarning("Mesh IBO is invalid");
        return false;
    }
    return true;
}

void MeshInterface::render(MatrixStack* stack, RenderOptions* options) {
    if (!visible) return;
    // Both return at once when the mesh is loaded and clean, so a normal draw costs no reload or
    // upload.
    load();
    uploadBuffers();
    if (!buffersValid()) return;
    Shader* shader = options->shader;
    if (shader == nullptr) {
        logWarning("Mesh has no shader");
        return;
    }
    // True only after a reload; otherwise the attributes bound earlier are kept.
    if (attributesPending) bindVertexAttributes(shader);

    options->currentVao = vaoId;
    const GLuint savedVao = boundName(GL_VERTEX_ARRAY_BINDING);
    glBindVertexArray(vaoId);
    options->currentProgram = shader->programId;
    glUseProgram(shader->programId);
    shader->clean(stack, options, this);

    // These settings apply to whatever texture is bound to GL_TEXTURE_2D on the active unit at
    // this point.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);

    const auto count = static_cast<GLsizei>(indices.size());
    glDrawRangeElements(primitiveType, 0, static_cast<GLuint>(count), count, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(savedVao);
}

void MeshInterface::bindVertexAttributes(Shader* shader) {
    // Four attributes: position takes 3 floats, colour 4, normal 3 and UV 2, each at its field's
    // offset in Vertex.
    configureVertexAttribute(shader->aVertexPositionLocation, 3, offsetof(Vertex, x), vaoId, vboId, kVertexStride);
    configureVertexAttribute(shader->aVertexColorLocation, 4, offsetof(Vertex, red), vaoId, vboId, kVertexStride);
    configureVertexAttribute(shader->aVertexNormalsLocation, 3, offsetof(Vertex, nx), vaoId, vboId, kVertexStride);
    configureVertexAttribute(shader->aVertexUVsLocation, 2, offsetof(Vertex, u), vaoId, vboId, kVertexStride);
    attributesPending = false;
}

void MeshInterface::removeFirstTexture() {
    // at(0) throws std::out_of_range on an empty list before any release.
    Texture* first = textures.at(0);
    first->release();
    textures.erase(textures.begin());
}

void MeshInterface::setNormal(unsigned vertexIndex, float x, float y, float z) {
    // at() throws for an index past the vertices; dirty makes the next draw upload the change.
    vertices.at(vertexIndex).nx = x;
    vertices.at(vertexIndex).ny = y;
    vertices.at(vertexIndex).nz = z;
    dirty = true;
}

void MeshInterface::setUV(unsigned vertexIndex, float u, float v) {
    vertices.at(vertexIndex).u = u;
    vertices.at(vertexIndex).v = v;
    dirty = true;
}

void configureVertexAttribute(GLint location, GLint size, std::uintptr_t offset, GLuint vao, GLuint vbo,
                              GLsizei stride) {
    // -1 is what GL reports for an attribute that is not active in the program.
    if (location == -1) return;
    const GLuint savedVao = boundName(GL_VERTEX_ARRAY_BINDING);
    glBindVertexArray(vao);
    const GLuint savedArrayBuffer = boundName(GL_ARRAY_BUFFER_BINDING);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const auto index = static_cast<GLuint>(location);
    glEnableVertexAttribArray(index);
    // The attribute captures the currently bound array buffer, vbo; the byte offset is passed as a
    // pointer value, as GL expects when a buffer is bound.
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    glBindVertexArray(savedVao);
    glBindBuffer(GL_ARRAY_BUFFER, savedArrayBuffer);
}
