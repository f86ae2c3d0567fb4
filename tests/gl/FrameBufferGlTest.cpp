/*
 * GPU tests, run against the live context that GlTest provides, for StandardFrameBuffer and the
 * FrameBufferInterface it builds on. Each test asks the driver directly for sizes, object names,
 * completeness and pixels instead of trusting the object's own fields. The two fixture helpers
 * change GL bindings as they go: expectColourTextureSize leaves its texture and renderbuffer
 * bound, and completeness puts the framebuffer binding back to 0. The tests cover making a buffer
 * at the window size, resizing that remakes objects only when the size changes, the row order of
 * read-back pixels, unload on a channel type it does not handle, and deletion giving GL names
 * back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/Game.h"
#include "render/FrameBufferInterface.h"
#include "render/StandardFrameBuffer.h"
#include "support/GlContext.h"
#include "support/GpuTestHelpers.h"

namespace {
class FrameBufferGl : public GlTest {
protected:
    // Checks channel 0 as a 2D texture and channel 1 as a renderbuffer against the same size. at()
    // throws if the buffer has fewer than two channels. Both objects are left bound when it
    // returns.
    static void expectColourTextureSize(const StandardFrameBuffer& frameBuffer, GLint width, GLint height) {
        GLint w = 0, h = 0;
        glBindTexture(GL_TEXTURE_2D, frameBuffer.channels.at(0).id);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        glBindRenderbuffer(GL_RENDERBUFFER, frameBuffer.channels.at(1).id);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &w);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &h);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
    }

    // Rebinding 0 after the status query keeps later draws and reads on the default framebuffer.
    static GLenum completeness(GLuint frameBufferId) {
        glBindFramebuffer(GL_FRAMEBUFFER, frameBufferId);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return status;
    }
};

TEST_F(FrameBufferGl, StandardFrameBufferIsMadeAtTheWindowSize) {
    // Starts from the default binding, so the check below shows that construction puts it back
    // rather than inheriting it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    StandardFrameBuffer frameBuffer(true);
    EXPECT_TRUE(frameBuffer.loaded);
    EXPECT_EQ(frameBuffer.width, static_cast<unsigned>(kWindowWidth));
    EXPECT_EQ(frameBuffer.height, static_cast<unsigned>(kWindowHeight));
    EXPECT_EQ(boundInteger(GL_FRAMEBUFFER_BINDING), 0);
    ASSERT_EQ(frameBuffer.channels.size(), 2u);
    const FrameBufferChannel& colour = frameBuffer.channels[0];
    const FrameBufferChannel& depth = frameBuffer.channels[1];
    EXPECT_EQ(colour.type, FrameBufferChannelType::Texture);
    EXPECT_EQ(colour.attachmentPoint, static_cast<GLenum>(GL_COLOR_ATTACHMENT0));
    EXPECT_EQ(depth.type, FrameBufferChannelType::RenderBuffer);
    EXPECT_EQ(depth.attachmentPoint, static_cast<GLenum>(GL_DEPTH_ATTACHMENT));
    EXPECT_EQ(glIsTexture(colour.id), GL_TRUE);
    EXPECT_EQ(glIsRenderbuffer(depth.id), GL_TRUE);
    expectColourTextureSize(frameBuffer, kWindowWidth, kWindowHeight);
    EXPECT_EQ(completeness(frameBuffer.frameBufferId), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
}

// The size comes from the viewport that Game::setViewport stores, which is how a window resize
// reaches the buffer.
TEST_F(FrameBufferGl, ResizedToTheViewportRemakesEveryObjectOnlyOnChange) {
    StandardFrameBuffer frameBuffer(true);
    Game game({"first", nullptr}, false);
    game.setViewport(0, 0, 200, 100);

    frameBuffer.resize(static_cast<unsigned>(game.viewportWidth), static_cast<unsigned>(game.viewportHeight));
    EXPECT_EQ(frameBuffer.width, 200u);
    EXPECT_EQ(frameBuffer.height, 100u);
    expectColourTextureSize(frameBuffer, 200, 100);
    EXPECT_EQ(completeness(frameBuffer.frameBufferId), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

    // Names kept from before a same-size resize must still be the live objects afterwards, proving
    // nothing was remade.
    const GLuint frame = frameBuffer.frameBufferId;
    const GLuint colour = frameBuffer.channels[0].id;
    frameBuffer.resize(200, 100);
    EXPECT_EQ(frameBuffer.frameBufferId, frame);
    EXPECT_EQ(frameBuffer.channels[0].id, colour);
    EXPECT_EQ(glIsFramebuffer(frame), GL_TRUE);
    EXPECT_EQ(glIsTexture(colour), GL_TRUE);

    // A change in height alone (100 to 1) still remakes both attachments.
    frameBuffer.resize(200, 1);
    expectColourTextureSize(frameBuffer, 200, 1);
}

// Row y = 0 is cleared red and row y = 1 blue. The 4 x 2 RGBA read is 32 bytes: bytes 0 to 15 are
// the red row and 16 to 31 the blue row, so the bottom row comes first.
TEST_F(FrameBufferGl, PixelDataIsRgbaBottomRowFirst) {
    StandardFrameBuffer frameBuffer(true);
    frameBuffer.resize(4, 2);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer.frameBufferId);
    // The scissor box limits each glClear to a single row.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 4, 1);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 1, 4, 1);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // The caller owns the returned buffer, and this test releases it with std::free.
    unsigned char* pixels = frameBuffer.getPixelData();
    std::vector<std::uint8_t> bytes(pixels, pixels + 32);
    std::free(pixels);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(pixelNear({bytes.begin() + 4 * i, bytes.begin() + 4 * i + 4}, {255, 0, 0, 255})) << i;
        EXPECT_TRUE(pixelNear({bytes.begin() + 16 + 4 * i, bytes.begin() + 20 + 4 * i}, {0, 0, 255, 255})) << i;
    }
}

TEST_F(FrameBufferGl, UnloadClearsTheNamesOfKnownChannelsOnly) {
    // A channel type other than Texture or RenderBuffer. Its id of 42 is not a name this test
    // made, and unload must leave it alone.
    const auto otherType = static_cast<FrameBufferChannelType>(7);
    FrameBufferInterface frameBuffer(
        {{FrameBufferChannelType::Texture, GL_RGBA8, GL_COLOR_ATTACHMENT0, GL_UNSIGNED_BYTE, GL_RGBA, 0},
         {otherType, 0, GL_COLOR_ATTACHMENT1, 0, 0, 42}},
        8, 8, true);
    // Loading gave the texture channel a real GL name in place of the 0 it was given.
    EXPECT_NE(frameBuffer.channels[0].id, 0u);
    EXPECT_EQ(frameBuffer.channels[1].id, 42u);
    frameBuffer.unload();
    EXPECT_FALSE(frameBuffer.loaded);
    EXPECT_EQ(frameBuffer.frameBufferId, 0u);
    EXPECT_EQ(frameBuffer.channels[0].id, 0u);
    EXPECT_EQ(frameBuffer.channels[1].id, 42u);
}

// glIsFramebuffer, glIsTexture and glIsRenderbuffer return GL_FALSE once a name has been deleted,
// so these checks show that the destructor releases all three objects.
TEST_F(FrameBufferGl, DeletingALoadedFrameBufferGivesBackItsObjects) {
    auto* frameBuffer = new StandardFrameBuffer(true);
    const GLuint frame = frameBuffer->frameBufferId;
    const GLuint colour = frameBuffer->channels[0].id;
    const GLuint depth = frameBuffer->channels[1].id;
    delete frameBuffer;
    EXPECT_EQ(glIsFramebuffer(frame), GL_FALSE);
    EXPECT_EQ(glIsTexture(colour), GL_FALSE);
    EXPECT_EQ(glIsRenderbuffer(depth), GL_FALSE);
}
}  // namespace
