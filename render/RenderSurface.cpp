/*
 * Builds a clip-space quad and copies a texture through its shader into a chosen frame buffer.
 * Load makes the vertex array and buffers on first use, unload gives them back with the shader,
 * and render loads, sets sampling and GL state, draws and restores the state.
 */
#include "render/RenderSurface.h"

#include "core/Log.h"
#include "render/shader/Shader.h"

RenderSurface::RenderSurface(Shader* shader)
    : NodeResource(true), MeshInterface(GL_QUADS), NodeShadable(shader) {
    // Top corners take v = 1 and bottom ones v = 0, the reverse of makeQuadMesh.
    const float corners[4][4] = {
        {-1.0f, 1.0f, 0.0f, 1.0f},
        {1.0f, 1.0f, 1.0f, 1.0f},
        {1.0f, -1.0f, 1.0f, 0.0f},
        {-1.0f, -1.0f, 0.0f, 0.0f},
    };
    for (const auto& corner : corners) {
        indices.push_back(static_cast<std::uint32_t>(vertices.size()));
        vertices.emplace_back(corner[0], corner[1], 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, corner[2],
                              corner[3]);
    }
    dirty = true;
    // The surface makes its own objects at its first use.
    MeshInterface::unload();
}

// The shader reference is given back by NodeShadable.
RenderSurface::~RenderSurface() { RenderSurface::unload(); }

void RenderSurface::load() {
    if (!loaded) {
        // The shader is loaded first because its program must exist to be made current and to bind
        // attributes against.
        shader->load();
        glUseProgram(shader->programId);
        glGenVertexArrays(1, &vaoId);
        glBindVertexArray(vaoId);
        glGenBuffers(1, &vboId);
        glBindBuffer(GL_ARRAY_BUFFER, vboId);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     bufferUsage);
        glGenBuffers(1, &iboId);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, iboId);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), bufferUsage);
        // This runs while the vertex array is bound, so the attribute layout is recorded in it.
        bindVertexAttributes(shader);
        glBindVertexArray(0);
    }
    loaded = true;
}

void RenderSurface::unload() {
    if (loaded) {
        glDeleteBuffers(1, &iboId);
        glDeleteBuffers(1, &vboId);
        glDeleteVertexArrays(1, &vaoId);
        iboId = 0;
        vboId = 0;
        vaoId = 0;
        shader->unload();
    }
    loaded = false;
}

void RenderSurface::render(GLuint textureId, GLuint frameBufferId) {
    load();
    uploadBuffers();
    // Without valid buffers the copy is skipped before any frame buffer is bound.
    if (!buffersValid()) return;

    glUseProgram(shader->programId);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBufferId);
    glBindVertexArray(vaoId);

    glDisable(GL_BLEND);
    // The depth test is turned back on afterwards only if it was on here.
    const bool depthTestWasOn = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    if (depthTestWasOn) glDisable(GL_DEPTH_TEST);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureId);
    // Wrap and filter are set on the given texture at each copy, since textures leave them to the
    // meshes that draw them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);

    uploadBuffers();
    // A mipmapping min filter needs the mip levels, or GL treats the texture as incomplete; a
    // filter such as GL_LINEAR needs none.
    switch (minFilter) {
        case GL_NEAREST_MIPMAP_NEAREST:
        case GL_LINEAR_MIPMAP_NEAREST:
        case GL_NEAREST_MIPMAP_LINEAR:
        case GL_LINEAR_MIPMAP_LINEAR:
            glGenerateMipmap(GL_TEXTURE_2D);
            break;
        default:
            break;
    }

    const auto count = static_cast<GLsizei>(indices.size());
    // The indices are 0 to 3, so an end of count (4) covers them.
    glDrawRangeElements(primitiveType, 0, static_cast<GLuint>(count), count, GL_UNSIGNED_INT, nullptr);

    if (depthTestWasOn) glEnable(GL_DEPTH_TEST);
    // The UI layer drawn next relies on blending being on.
    glEnable(GL_BLEND);
    glBindVertexArray(0);
}
