/*
 * Drives Mesh behaviour through QuadMesh and TriMesh against a real GL context. Each test renders
 * into an off-screen StandardFrameBuffer and reads pixels back. SetUp installs a vertex-colour
 * shader as options.shader and clears the target to black; TearDown rebinds the default
 * framebuffer before deleting the buffer and shader. The tests follow the load, upload (dirty),
 * draw and unload cycle, the VAO attribute layout, per-texture parameters, the destructor's
 * release of GL objects and texture references, and the warnings logged through LogCapture when a
 * shader or VAO is missing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/MatrixStack.h"
#include "core/RenderOptions.h"
#include "render/QuadMesh.h"
#include "render/StandardFrameBuffer.h"
#include "render/Texture.h"
#include "render/TriMesh.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderComponentMVP.h"
#include "render/shader/ShaderComponentTexture.h"
#include "support/GlContext.h"
#include "support/GpuTestHelpers.h"
#include "support/LogCapture.h"

namespace {
class MeshGl : public GlTest {
protected:
    StandardFrameBuffer* frameBuffer = nullptr;
    Shader* shader = nullptr;
    // Made fresh for each test with the fixture. render reads options.shader and records the VAO
    // and program it used in options.
    MatrixStack stack;
    RenderOptions options;

    void SetUp() override {
        GlTest::SetUp();
        frameBuffer = new StandardFrameBuffer(true);
        shader = makeVertexColourShader();
        options.shader = shader;
        // Clearing here lets pixel checks see only the current test's draws.
        clearTarget();
    }

    void TearDown() override {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        delete frameBuffer;
        delete shader;
    }

    // Binds the test framebuffer and resets viewport, scissor and depth test, so a draw covers the
    // whole target and no leftover state cuts it off. Then clears to opaque black, the colour
    // every nothing-drawn check compares against.
    void clearTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer->frameBufferId);
        glViewport(0, 0, kWindowWidth, kWindowHeight);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // A centred quad over half the width and height, in one colour.
    static QuadMesh* colouredQuad(float red, float green, float blue) {
        QuadMesh* quad = makeQuadMesh(0.5f, 0.5f);
        for (Vertex& vertex : quad->vertices) {
            vertex.red = red;
            vertex.green = green;
            vertex.blue = blue;
        }
        // Colours changed after construction reach the GPU only once the mesh is marked dirty.
        quad->dirty = true;
        return quad;
    }

    // A single RGBA pixel is enough to give each texture a known colour.
    static GLuint makeTexture(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        const std::uint8_t pixel[4] = {red, green, blue, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return id;
    }
};

TEST_F(MeshGl, ColouredQuadDrawsIntoTheFrameBufferAndRestoresTheVertexArray) {
    QuadMesh* quad = colouredQuad(0.2f, 0.4f, 0.6f);
    // Points the quad's VAO at this shader's attribute locations; the exact layout is checked
    // further down.
    quad->bindVertexAttributes(shader);
    GLuint callersVao = 0;
    glGenVertexArrays(1, &callersVao);
    // A VAO of the caller's own is bound so the test can see render restore it.
    glBindVertexArray(callersVao);

    quad->render(&stack, &options);

    EXPECT_EQ(boundInteger(GL_VERTEX_ARRAY_BINDING), static_cast<GLint>(callersVao));
    // render records the VAO and program it used in options, while the GL vertex-array binding
    // goes back to the caller's.
    EXPECT_EQ(options.currentVao, quad->vaoId);
    EXPECT_EQ(options.currentProgram, shader->programId);
    EXPECT_EQ(boundInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(shader->programId));
    EXPECT_FALSE(quad->dirty);
    // 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153. The first two points lie inside the
    // half-size centred quad; the last two lie outside it.
    EXPECT_TRUE(pixelNear(readPixel(160, 120), {51, 102, 153, 255}));
    EXPECT_TRUE(pixelNear(readPixel(90, 70), {51, 102, 153, 255}));
    EXPECT_TRUE(pixelNear(readPixel(60, 120), {0, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(readPixel(160, 200), {0, 0, 0, 255}));
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &callersVao);
    delete quad;
}

TEST_F(MeshGl, UnloadedMeshDrawnAgainGetsNewObjectsWithItsAttributes) {
    QuadMesh* quad = colouredQuad(1.0f, 0.0f, 0.0f);
    quad->bindVertexAttributes(shader);
    quad->render(&stack, &options);
    // unload zeroes all three ids and sets dirty, so the next render has to create the objects
    // again and upload the data.
    quad->unload();
    EXPECT_FALSE(quad->loaded);
    EXPECT_EQ(quad->vaoId, 0u);
    EXPECT_EQ(quad->vboId, 0u);
    EXPECT_EQ(quad->iboId, 0u);
    EXPECT_TRUE(quad->dirty);
    clearTarget();

    LogCapture log;
    // The second draw succeeds with nothing logged: the new VAO gets its attribute bindings back
    // without another bindVertexAttributes call.
    quad->render(&stack, &options);

    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(quad->loaded);
    EXPECT_EQ(glIsVertexArray(quad->vaoId), GL_TRUE);
    EXPECT_FALSE(quad->dirty);
    EXPECT_TRUE(pixelNear(readPixel(160, 120), {255, 0, 0, 255}));
    delete quad;
}

TEST_F(MeshGl, WithoutShaderItLoadsAndUploadsButDrawsNothing) {
    QuadMesh* quad = colouredQuad(1.0f, 1.0f, 1.0f);
    quad->unload();
    // With no shader, render still loads and uploads (dirty cleared), but it logs exactly one
    // warning and draws nothing.
    options.shader = nullptr;
    LogCapture log;
    quad->render(&stack, &options);
    EXPECT_TRUE(quad->loaded);
    EXPECT_FALSE(quad->dirty);
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_TRUE(log.has(LogLevel::Warning, "Mesh has no shader"));
    EXPECT_TRUE(pixelNear(readPixel(160, 120), {0, 0, 0, 255}));
    delete quad;
}

TEST_F(MeshGl, MeshWithoutIndicesDrawsNothingAndLogsNothing) {
    TriMesh* mesh = new TriMesh();
    // Three default vertices and no indices: render neither draws nor warns.
    mesh->vertices.resize(3);
    mesh->dirty = true;
    mesh->bindVertexAttributes(shader);
    LogCapture log;
    mesh->render(&stack, &options);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(pixelNear(readPixel(160, 120), {0, 0, 0, 255}));
    delete mesh;
}

TEST_F(MeshGl, InvisibleMeshDoesNothing) {
    QuadMesh* quad = colouredQuad(1.0f, 1.0f, 1.0f);
    quad->bindVertexAttributes(shader);
    // An invisible mesh returns before uploading, so dirty stays set.
    quad->setVisible(false);
    quad->render(&stack, &options);
    EXPECT_TRUE(quad->dirty);
    EXPECT_TRUE(pixelNear(readPixel(160, 120), {0, 0, 0, 255}));
    delete quad;
}

TEST_F(MeshGl, AttributesPointAtTheVertexLayout) {
    QuadMesh* quad = colouredQuad(1.0f, 1.0f, 1.0f);
    quad->bindVertexAttributes(shader);
    glBindVertexArray(quad->vaoId);
    struct Expected {
        GLint location;
        GLint size;
        std::uintptr_t offset;
    };
    ASSERT_NE(shader->aVertexPositionLocation, -1);
    ASSERT_NE(shader->aVertexColorLocation, -1);
    // The vertex-colour shader has no normal or UV inputs, so those locations are -1.
    EXPECT_EQ(shader->aVertexNormalsLocation, -1);
    EXPECT_EQ(shader->aVertexUVsLocation, -1);
    // Position is 3 floats at byte 0 and colour is 4 floats at byte 12, after three 4-byte floats.
    // Both use the 48-byte stride of one interleaved Vertex: 12 floats for position, colour,
    // normal and UV.
    for (const Expected& e : {Expected{shader->aVertexPositionLocation, 3, 0},
                              Expected{shader->aVertexColorLocation, 4, 12}}) {
        const auto index = static_cast<GLuint>(e.location);
        GLint enabled = 0, size = 0, stride = 0, type = 0, buffer = 0;
        void* pointer = nullptr;
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        EXPECT_EQ(enabled, GL_TRUE);
        EXPECT_EQ(size, e.size);
        EXPECT_EQ(stride, 48);
        EXPECT_EQ(type, GL_FLOAT);
        EXPECT_EQ(buffer, static_cast<GLint>(quad->vboId));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pointer), e.offset);
    }
    // The index-buffer binding is VAO state, so it is read while the quad's VAO is bound.
    EXPECT_EQ(boundInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING), static_cast<GLint>(quad->iboId));
    glBindVertexArray(0);
    delete quad;
}

TEST_F(MeshGl, ChangedUvUploadsTheWholeArraysAtTheNextDraw) {
    QuadMesh* quad = colouredQuad(1.0f, 1.0f, 1.0f);
    quad->bindVertexAttributes(shader);
    quad->render(&stack, &options);
    // Both setters change vertex 2 and mark the mesh dirty. The next render uploads the whole
    // vertex and index arrays.
    quad->setUV(2, 0.25f, 0.75f);
    quad->setNormal(2, 0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(quad->dirty);
    quad->render(&stack, &options);
    EXPECT_FALSE(quad->dirty);

    std::vector<Vertex> uploaded(4);
    glBindBuffer(GL_ARRAY_BUFFER, quad->vboId);
    // 4 vertices of 48 bytes each. Vertex 3 is read too, to show that untouched data survived the
    // upload.
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, 4 * 48, uploaded.data());
    EXPECT_FLOAT_EQ(uploaded[2].u, 0.25f);
    EXPECT_FLOAT_EQ(uploaded[2].v, 0.75f);
    EXPECT_FLOAT_EQ(uploaded[2].ny, 1.0f);
    EXPECT_FLOAT_EQ(uploaded[3].x, -0.5f);
    std::vector<std::uint32_t> indices(4);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad->iboId);
    // Four 32-bit indices make 16 bytes.
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, 16, indices.data());
    EXPECT_EQ(indices, (std::vector<std::uint32_t>{0, 1, 2, 3}));
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // Index 4 is one past the last vertex, so both setters throw.
    EXPECT_THROW(quad->setUV(4, 0.0f, 0.0f), std::out_of_range);
    EXPECT_THROW(quad->setNormal(4, 0.0f, 0.0f, 0.0f), std::out_of_range);
    delete quad;
}

TEST_F(MeshGl, QuadFactoriesBuildTheCentredRectangle) {
    QuadMesh* quad = makeQuadMesh(2.0f, 1.0f);
    EXPECT_EQ(quad->primitiveType, static_cast<GLenum>(GL_QUADS));
    EXPECT_EQ(quad->indices, (std::vector<std::uint32_t>{0, 1, 2, 3}));
    // Columns are x, y, u, v. makeQuadMesh(2, 1) spans x from −2 to 2 and y from −1 to 1, so its
    // arguments act as half-extents. UVs run from (0,0) at top-left to (1,1) at bottom-right.
    const float expected[4][4] = {{-2, 1, 0, 0}, {2, 1, 1, 0}, {2, -1, 1, 1}, {-2, -1, 0, 1}};
    ASSERT_EQ(quad->vertices.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = quad->vertices[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(v.x, expected[i][0]);
        EXPECT_FLOAT_EQ(v.y, expected[i][1]);
        EXPECT_FLOAT_EQ(v.z, 0.0f);
        EXPECT_FLOAT_EQ(v.u, expected[i][2]);
        EXPECT_FLOAT_EQ(v.v, expected[i][3]);
        // Multiplies the four channels to check the default vertex colour is white and opaque.
        EXPECT_FLOAT_EQ(v.red * v.green * v.blue * v.alpha, 1.0f);
        EXPECT_FLOAT_EQ(v.nz, 1.0f);
    }
    EXPECT_TRUE(quad->dirty);
    // A factory-made quad already has its GL objects but holds no references yet.
    EXPECT_TRUE(quad->loaded);
    EXPECT_EQ(quad->referenceCount, 0);
    // makeSquareQuadMesh(0.5) uses 0.5 for both half-extents.
    QuadMesh* square = makeSquareQuadMesh(0.5f);
    EXPECT_FLOAT_EQ(square->vertices[0].x, -0.5f);
    EXPECT_FLOAT_EQ(square->vertices[0].y, 0.5f);
    EXPECT_FLOAT_EQ(square->vertices[2].x, 0.5f);
    EXPECT_FLOAT_EQ(square->vertices[2].y, -0.5f);
    delete quad;
    delete square;
}

TEST_F(MeshGl, WrapAndFilterGoToTheLastTextureOnly) {
    // MVP and texture components give the program a sampler, so the quad has somewhere to bind its
    // textures.
    auto* textured = new ComponentShaderBase(true);
    textured->components.push_back(new ShaderComponentMVP(textured));
    textured->components.push_back(new ShaderComponentTexture(textured));
    textured->compileShader();
    textured->load();
    options.shader = textured;

    // Made with an empty path; their GL ids are filled in by hand below.
    auto* first = new Texture("", false, false, false);
    auto* second = new Texture("", false, false, false);
    first->textureId = makeTexture(0, 0, 255);
    second->textureId = makeTexture(0, 255, 0);
    QuadMesh* quad = colouredQuad(1.0f, 1.0f, 1.0f);
    quad->textures = {first, second};
    // Wrap and filter go only to the texture bound last, on unit 1. The first texture keeps the GL
    // defaults REPEAT and NEAREST_MIPMAP_LINEAR.
    quad->wrapMode = GL_CLAMP_TO_EDGE;
    quad->minFilter = GL_NEAREST;
    quad->magFilter = GL_NEAREST;
    quad->bindVertexAttributes(textured);
    quad->render(&stack, &options);

    // The active unit is left at TEXTURE1, the last one bound.
    EXPECT_EQ(boundInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
    GLint wrap = 0, minFilter = 0;
    glBindTexture(GL_TEXTURE_2D, second->textureId);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(minFilter, GL_NEAREST);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, first->textureId);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(wrap, GL_REPEAT);
    EXPECT_EQ(minFilter, GL_NEAREST_MIPMAP_LINEAR);

    // The quad releases its two references; the test keeps the textures.
    first->referenceCount = second->referenceCount = 1;
    delete quad;
    EXPECT_EQ(first->referenceCount, 0);
    EXPECT_EQ(second->referenceCount, 0);
    // These GL textures came from makeTexture, so the test deletes them itself.
    glDeleteTextures(1, &first->textureId);
    glDeleteTextures(1, &second->textureId);
    delete first;
    delete second;
    delete textured;
}

TEST_F(MeshGl, DestructorGivesBackItsObjectsAndReferences) {
    QuadMesh* quad = colouredQuad(1.0f, 1.0f, 1.0f);
    auto* texture = new Texture("", false, false, false);
    texture->referenceCount = 1;
    quad->textures.push_back(texture);
    // The ids are copied before delete so the objects can be checked after the quad is gone.
    const GLuint vao = quad->vaoId, vbo = quad->vboId, ibo = quad->iboId;
    LogCapture log;
    delete quad;
    EXPECT_TRUE(log.entries.empty());
    // glIsVertexArray and glIsBuffer return false for deleted names.
    EXPECT_EQ(glIsVertexArray(vao), GL_FALSE);
    EXPECT_EQ(glIsBuffer(vbo), GL_FALSE);
    EXPECT_EQ(glIsBuffer(ibo), GL_FALSE);
    EXPECT_EQ(texture->referenceCount, 0);
    delete texture;
}

TEST_F(MeshGl, ObjectsDeletedElsewhereAreReportedAndReferencesKept) {
    QuadMesh* quad = colouredQuad(1.0f, 1.0f, 1.0f);
    quad->bindVertexAttributes(shader);
    auto* texture = new Texture("", false, false, false);
    texture->referenceCount = 1;
    quad->textures.push_back(texture);
    // Deletes the VAO behind the mesh's back. Both render and the destructor notice the invalid id
    // and warn, and the destructor then leaves the texture reference at 1 instead of releasing it.
    glDeleteVertexArrays(1, &quad->vaoId);
    LogCapture log;
    quad->render(&stack, &options);
    EXPECT_TRUE(log.has(LogLevel::Warning, "Mesh VAO is invalid"));
    log.entries.clear();
    delete quad;
    EXPECT_TRUE(log.has(LogLevel::Warning, "Mesh VAO is invalid"));
    EXPECT_EQ(texture->referenceCount, 1);
    delete texture;
}

TEST_F(MeshGl, RemoveFirstTextureReleasesItAndShiftsTheRest) {
    QuadMesh* quad = colouredQuad(1.0f, 1.0f, 1.0f);
    auto* first = new Texture("", false, false, false);
    auto* second = new Texture("", false, false, false);
    first->referenceCount = second->referenceCount = 1;
    quad->textures = {first, second};
    // Releases textures[0] (1 to 0) and erases it, so second shifts to index 0. On an empty list
    // removeFirstTexture throws out_of_range.
    quad->removeFirstTexture();
    EXPECT_EQ(first->referenceCount, 0);
    ASSERT_EQ(quad->textures.size(), 1u);
    EXPECT_EQ(quad->textures[0], second);
    quad->removeFirstTexture();
    EXPECT_THROW(quad->removeFirstTexture(), std::out_of_range);
    delete quad;
    // After both removals the quad holds neither texture, so the test frees them.
    delete first;
    delete second;
}
}  // namespace
