#pragma once
// A GPU mesh: Vertex records and 32-bit indices mirrored in one vertex array
// with a vertex and an index buffer, drawn with one indexed draw of a fixed
// primitive type. It also holds the textures its shader binds, its
// materials, and the wrap and filter settings it applies at every draw.
// A GL context must be current whenever a mesh is made, loaded, drawn or
// destroyed.

#include <cstdint>
#include <vector>

#include <GL/glew.h>

#include "core/NodeChild.h"
#include "core/NodeLoadable.h"
#include "core/NodeRenderable.h"
#include "core/NodeResource.h"
#include "render/Vertex.h"

class Material;
class Shader;
class Texture;

class MeshInterface : public virtual NodeRenderable,
                      public virtual NodeLoadable,
                      public virtual NodeResource,
                      public virtual NodeChild {
public:
    // Vertices or indices changed since the last upload.
    bool dirty = true;
    // Bound to texture units 0, 1, ... by the Texture component; one counted
    // reference each.
    std::vector<Texture*> textures;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // One counted reference each.
    std::vector<Material*> materials;
    GLint wrapMode = GL_REPEAT;
    GLint magFilter = GL_LINEAR;
    GLint minFilter = GL_LINEAR_MIPMAP_LINEAR;
    GLuint vaoId = 0;
    GLuint vboId = 0;
    GLuint iboId = 0;
    GLenum bufferUsage = GL_STATIC_DRAW;
    GLenum primitiveType;

    // Makes the GL objects at once (with empty buffers).
    explicit MeshInterface(GLenum primitiveType);
    ~MeshInterface() override;

    MeshInterface(const MeshInterface&) = delete;
    MeshInterface& operator=(const MeshInterface&) = delete;

    // Uploads both arrays whole when the mesh is dirty.
    virtual void uploadBuffers();
    // Warns about the first of the vertex array and buffers that is no longer
    // a GL object; a draw is skipped then.
    bool buffersValid();

    void render(MatrixStack* stack, RenderOptions* options) override;
    void load() override;
    void unload() override;

    // Points the shader's four vertex attributes at this mesh's buffers.
    void bindVertexAttributes(Shader* shader);
    void removeFirstTexture();
    void setNormal(unsigned vertexIndex, float x, float y, float z);
    void setUV(unsigned vertexIndex, float u, float v);

private:
    // The vertex array is empty after a reload; the next draw binds the
    // attributes of the shader it draws with.
    bool attributesPending = false;
};

// Points one shader attribute (size floats at byte offset inside a vertex of
// stride bytes) at vbo inside vao. Location -1 (attribute not active) does
// nothing. The vertex-array and array-buffer bindings are restored.
void configureVertexAttribute(GLint location, GLint size, std::uintptr_t offset, GLuint vao, GLuint vbo,
                              GLsizei stride);
