/*
 * Checks RenderSurface, which draws a texture on a full-screen quad into a chosen frame buffer
 * with the engine's DefaultRenderSurface shader. Each test starts from a fresh fixture: a 2 x 2
 * PNG with a red row and a green row, the shader, the surface built on it, and a target frame
 * buffer. The surface loads its GL objects and its shader on the first render and gives them back
 * on unload or delete. Deleting the surface also drops its one reference to the shader, so
 * TearDown deletes the surface, target and picture but never the shader itself. The tests also
 * cover the GL state a render leaves behind, and mipmaps made from the source.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "render/RenderSurface.h"
#include "render/StandardFrameBuffer.h"
#include "render/Texture.h"
#include "render/shader/Shader.h"
#include "support/GlContext.h"
#include "support/GpuTestHelpers.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// The shader's path prefix is rooted at the source tree, so it does not depend on the working
// directory.
const std::string kSurfaceShaderBase = std::string(SOURCE_ROOT) + "/assets/engine basics/DefaultRenderSurface";

class RenderSurfaceGl : public GlTest {
protected:
    TempDir dir;
    Texture* picture = nullptr;
    Shader* shader = nullptr;
    RenderSurface* surface = nullptr;
    StandardFrameBuffer* target = nullptr;

    void SetUp() override {
        GlTest::SetUp();
        // Two rows: the first red, the second green.
        writePng(dir.file("rows.png"), 2, 2, 3, {255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0});
        picture = new Texture(dir.file("rows.png"), false, false, false);
        picture->load();
        shader = new Shader(false, true, kSurfaceShaderBase);
        surface = new RenderSurface(shader);
        // Whole texels, so the rows do not blend.
        surface->magFilter = GL_NEAREST;
        target = new StandardFrameBuffer(true);
        // The probes assume a target the size of the window.
        glViewport(0, 0, kWindowWidth, kWindowHeight);
    }

    void TearDown() override {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        delete surface;
        delete target;
        delete picture;
    }

    // Probes at each edge and in the middle: red, the PNG's first row, at y = 5 and 30, and green
    // at y = 210 and 234. A flipped copy fails these probes.
    void copyAndExpectUpright(GLuint frameBufferId) {
        surface->render(picture->textureId, frameBufferId);
        glBindFramebuffer(GL_FRAMEBUFFER, frameBufferId);
        EXPECT_TRUE(pixelNear(readPixel(160, 30), {255, 0, 0, 255}));
        EXPECT_TRUE(pixelNear(readPixel(5, 5), {255, 0, 0, 255}));
        EXPECT_TRUE(pixelNear(readPixel(160, 210), {0, 255, 0, 255}));
        EXPECT_TRUE(pixelNear(readPixel(314, 234), {0, 255, 0, 255}));
    }
};

TEST_F(RenderSurfaceGl, IsBuiltUnloadedWithItsQuadAndOneShaderReference) {
    EXPECT_FALSE(surface->loaded);
    EXPECT_EQ(surface->vaoId, 0u);
    EXPECT_EQ(surface->vboId, 0u);
    EXPECT_EQ(surface->iboId, 0u);
    EXPECT_TRUE(surface->dirty);
    // The surface's single reference is the only one on the shader, and the shader is not loaded
    // yet.
    EXPECT_EQ(shader->referenceCount, 1);
    EXPECT_FALSE(shader->loaded);
    EXPECT_EQ(surface->primitiveType, static_cast<GLenum>(GL_QUADS));
    EXPECT_EQ(surface->indices, (std::vector<std::uint32_t>{0, 1, 2, 3}));
    // Clip-space corners from top-left clockwise, each with its texture coordinate. The top of the
    // quad takes v = 1.
    const float expected[4][4] = {{-1, 1, 0, 1}, {1, 1, 1, 1}, {1, -1, 1, 0}, {-1, -1, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = surface->vertices.at(static_cast<std::size_t>(i));
        EXPECT_FLOAT_EQ(v.x, expected[i][0]);
        EXPECT_FLOAT_EQ(v.y, expected[i][1]);
        EXPECT_FLOAT_EQ(v.u, expected[i][2]);
        EXPECT_FLOAT_EQ(v.v, expected[i][3]);
    }
}

TEST_F(RenderSurfaceGl, CopiesATextureUprightIntoAFrameBuffer) {
    LogCapture log;
    copyAndExpectUpright(target->frameBufferId);
    // The first render loads everything lazily, and doing so must log nothing at all.
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(surface->loaded);
    EXPECT_TRUE(shader->loaded);
    EXPECT_EQ(glIsVertexArray(surface->vaoId), GL_TRUE);
    EXPECT_EQ(boundInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(shader->programId));
    EXPECT_EQ(boundInteger(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(target->frameBufferId));
    // After the render the program, the target frame buffer, texture unit 0 and the source texture
    // remain bound, while the vertex array is unbound.
    EXPECT_EQ(boundInteger(GL_VERTEX_ARRAY_BINDING), 0);
    EXPECT_EQ(boundInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(boundInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(picture->textureId));

    // A second render must reuse the vertex array the first one made.
    const GLuint vao = surface->vaoId;
    surface->render(picture->textureId, target->frameBufferId);
    EXPECT_EQ(surface->vaoId, vao);
}

TEST_F(RenderSurfaceGl, CopiesAnOffScreenPictureIntoTheWindow) {
    // The scenes' road: a picture drawn into a frame buffer, then copied out.
    glBindFramebuffer(GL_FRAMEBUFFER, target->frameBufferId);
    // The scissor limits each clear to one half, which paints the left half blue and the right
    // half yellow.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kWindowWidth / 2, kWindowHeight);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(kWindowWidth / 2, 0, kWindowWidth / 2, kWindowHeight);
    glClearColor(1.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    surface->minFilter = GL_NEAREST;
    // Copies the target's first colour channel into the default frame buffer, id 0, which is then
    // read back from its back buffer.
    surface->render(target->channels[0].id, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    EXPECT_TRUE(pixelNear(readPixel(40, 120), {0, 0, 255, 255}));
    EXPECT_TRUE(pixelNear(readPixel(280, 120), {255, 255, 0, 255}));
}

struct StateCase {
    bool blendBefore;
    bool depthBefore;
};

// GoogleTest uses this to print each parameter readably in test names and failures.
void PrintTo(const StateCase& c, std::ostream* os) {
    *os << "blend " << c.blendBefore << ", depth " << c.depthBefore;
}

class RenderSurfaceState : public RenderSurfaceGl, public ::testing::WithParamInterface<StateCase> {};

TEST_P(RenderSurfaceState, LeavesBlendingOnAndTheDepthTestAsFound) {
    const StateCase c = GetParam();
    c.blendBefore ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    c.depthBefore ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    // A depth test left on during the copy would hide the picture.
    glBindFramebuffer(GL_FRAMEBUFFER, target->frameBufferId);
    // Clearing depth to 0 means a depth test would reject every fragment of the quad. Depth is set
    // back to 1 for later clears.
    glClearDepth(0.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    copyAndExpectUpright(target->frameBufferId);
    // Blending is on after the copy whatever it was before, while the depth test returns to its
    // earlier state.
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), c.depthBefore ? GL_TRUE : GL_FALSE);
    // Both are turned off so the next case and later tests start from the same state.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

INSTANTIATE_TEST_SUITE_P(States, RenderSurfaceState,
                         ::testing::Values(StateCase{false, false}, StateCase{false, true}, StateCase{true, false},
                                           StateCase{true, true}));

TEST_F(RenderSurfaceGl, DefaultFilterMakesMipmapsOfTheSourceOnEveryCopy) {
    GLint levelOneWidth = -1;
    glBindTexture(GL_TEXTURE_2D, picture->textureId);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &levelOneWidth);
    // Before any copy the 2 x 2 picture has no level 1, which reads as width 0. After the copy,
    // level 1 of a 2 x 2 image is 1 texel wide.
    EXPECT_EQ(levelOneWidth, 0);
    surface->render(picture->textureId, target->frameBufferId);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &levelOneWidth);
    EXPECT_EQ(levelOneWidth, 1);
    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    // The default minifying filter is trilinear, which needs those mipmaps.
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
}

TEST_F(RenderSurfaceGl, UnloadThenRenderRemakesTheObjectsAndReloadsTheShader) {
    surface->render(picture->textureId, target->frameBufferId);
    const GLuint vao = surface->vaoId;
    // Unloading deletes the vertex array and buffers, zeroes their ids, and unloads the shader as
    // well.
    surface->unload();
    EXPECT_FALSE(surface->loaded);
    EXPECT_FALSE(shader->loaded);
    EXPECT_EQ(surface->vaoId, 0u);
    EXPECT_EQ(surface->vboId, 0u);
    EXPECT_EQ(surface->iboId, 0u);
    EXPECT_EQ(glIsVertexArray(vao), GL_FALSE);

    glBindFramebuffer(GL_FRAMEBUFFER, target->frameBufferId);
    glClear(GL_COLOR_BUFFER_BIT);
    // The next render must rebuild the objects and load the shader again, then copy upright into
    // the freshly cleared target.
    copyAndExpectUpright(target->frameBufferId);
    EXPECT_TRUE(shader->loaded);
}

TEST_F(RenderSurfaceGl, DeletionGivesBackItsObjectsAndReleasesTheShaderOnce) {
    // The extra hold keeps the shader alive after the surface that owns a reference is deleted.
    ++shader->referenceCount;  // the test's own hold
    surface->render(picture->textureId, target->frameBufferId);
    const GLuint vao = surface->vaoId, vbo = surface->vboId, ibo = surface->iboId;
    delete surface;
    surface = nullptr;
    // Deleting the surface takes the count from 2 to 1 and unloads the shader.
    EXPECT_EQ(shader->referenceCount, 1);
    EXPECT_FALSE(shader->loaded);
    EXPECT_EQ(glIsVertexArray(vao), GL_FALSE);
    EXPECT_EQ(glIsBuffer(vbo), GL_FALSE);
    EXPECT_EQ(glIsBuffer(ibo), GL_FALSE);
    // The test's own hold is the last one, and its release is expected to return true.
    EXPECT_TRUE(shader->release());
}
}  // namespace
