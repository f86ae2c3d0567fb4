#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/FrameBufferInterface.h"
#include "render/Texture.h"
#include "render/TextureSampler.h"
#include "support/GlContext.h"
#include "support/GpuTestHelpers.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
class TextureGl : public GlTest {
protected:
    TempDir dir;

    // A 3 x 2 picture: every byte distinct, so a shear or a flip shows.
    std::string writePicture(int channels) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(3 * 2 * channels));
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(10 + 7 * i);
        const std::string path = dir.file("picture" + std::to_string(channels) + ".png");
        writePng(path, 3, 2, channels, pixels);
        source = pixels;
        return path;
    }

    std::vector<std::uint8_t> source;
};

struct ChannelCase {
    int channels;
    GLenum format;
};

void PrintTo(const ChannelCase& c, std::ostream* os) { *os << c.channels << " channels"; }

class TextureChannels : public TextureGl, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(TextureChannels, UploadsWithItsOwnChannelCountUnflippedAndUnsheared) {
    const ChannelCase c = GetParam();
    Texture texture(writePicture(c.channels), true, true, false);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    texture.load();

    EXPECT_EQ(texture.width, 3);
    EXPECT_EQ(texture.height, 2);
    EXPECT_EQ(texture.channels, c.channels);
    EXPECT_EQ(texture.numPixels, 6);
    EXPECT_EQ(texture.numBytes, 6 * c.channels);
    EXPECT_EQ(boundInteger(GL_UNPACK_ALIGNMENT), 4);
    glBindTexture(GL_TEXTURE_2D, texture.textureId);
    GLint internalFormat = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
    EXPECT_EQ(internalFormat, static_cast<GLint>(c.format));

    std::vector<std::uint8_t> uploaded(source.size(), 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, c.format, GL_UNSIGNED_BYTE, uploaded.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    EXPECT_EQ(uploaded, source);
}

INSTANTIATE_TEST_SUITE_P(Formats, TextureChannels,
                         ::testing::Values(ChannelCase{1, GL_RED}, ChannelCase{2, GL_RG}, ChannelCase{3, GL_RGB},
                                           ChannelCase{4, GL_RGBA}),
                         [](const ::testing::TestParamInfo<ChannelCase>& info) {
                             return std::to_string(info.param.channels) + "Channels";
                         });

TEST_F(TextureGl, LoadUploadsOnceAndUnloadLoadReadsTheFileAgain) {
    const std::string path = writePicture(4);
    Texture texture(path, false, true, false);
    texture.load();
    const GLuint first = texture.textureId;
    EXPECT_TRUE(texture.loaded);
    EXPECT_EQ(texture.data, nullptr);
    texture.load();
    EXPECT_EQ(texture.textureId, first);

    LogCapture log;
    texture.unload();
    EXPECT_EQ(texture.textureId, 0u);
    EXPECT_FALSE(texture.loaded);
    EXPECT_TRUE(log.has(LogLevel::Info, "Unloading texture: " + path));
    texture.unload();
    EXPECT_EQ(log.entries.size(), 1u);

    // Changed on disk: the reload must read the file, not old pixels.
    std::vector<std::uint8_t> grey(4, 99);
    writePng(path, 2, 2, 1, grey);
    texture.load();
    EXPECT_EQ(texture.channels, 1);
    EXPECT_EQ(texture.width, 2);
    EXPECT_EQ(glIsTexture(texture.textureId), GL_TRUE);
    EXPECT_EQ(texture.data, nullptr);
}

TEST_F(TextureGl, StoredPixelsStayAndAreReuploadedWithoutTheFile) {
    const std::string path = writePicture(3);
    Texture texture(path, true, true, true);
    texture.load();
    ASSERT_NE(texture.data, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(texture.data, texture.data + texture.numBytes), source);
    GLint levelOneWidth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &levelOneWidth);
    EXPECT_EQ(levelOneWidth, 1);

    texture.unload();
    std::filesystem::remove(path);
    texture.load();
    EXPECT_TRUE(texture.loaded);
    EXPECT_EQ(texture.channels, 3);
}

TEST_F(TextureGl, UnreadableFileHasNoChannelsToUpload) {
    Texture texture(dir.file("absent.png"), false, true, false);
    try {
        texture.load();
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Invalid number of image channels");
    }
    EXPECT_EQ(texture.data, nullptr);
    EXPECT_EQ(texture.width, 0);
    glDeleteTextures(1, &texture.textureId);
}

TEST_F(TextureGl, FrameBufferTextureHoldsTheReadBackPixels) {
    FrameBufferInterface frameBuffer(
        {{FrameBufferChannelType::Texture, GL_RGBA8, GL_COLOR_ATTACHMENT0, GL_UNSIGNED_BYTE, GL_RGBA, 0}}, 4, 2,
        true);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer.frameBufferId);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    Texture texture(&frameBuffer);
    EXPECT_EQ(texture.width, 4);
    EXPECT_EQ(texture.height, 2);
    EXPECT_EQ(texture.channels, 4);
    EXPECT_EQ(texture.numPixels, 8);
    EXPECT_EQ(texture.numBytes, 32);
    EXPECT_TRUE(texture.storeData);
    EXPECT_FALSE(texture.useMipmaps);
    EXPECT_TRUE(texture.autoRelease);
    EXPECT_EQ(texture.src, "");
    EXPECT_FALSE(texture.loaded);
    ASSERT_NE(texture.data, nullptr);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(pixelNear({texture.data + 4 * i, texture.data + 4 * i + 4}, {0, 255, 0, 255}));

    texture.load();
    EXPECT_NE(texture.data, nullptr);
    texture.data[0] = 200;
    texture.bufferSubData();
    std::vector<std::uint8_t> uploaded(32, 0);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, uploaded.data());
    EXPECT_EQ(uploaded[0], 200);
    frameBuffer.unload();
}

TEST_F(TextureGl, SamplerCountsAndLoadsItsTexture) {
    auto* texture = new Texture(writePicture(4), false, false, false);
    auto* sampler = new TextureSampler(texture, 2.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(texture->referenceCount, 1);
    EXPECT_TRUE(sampler->autoRelease);
    EXPECT_EQ(sampler->referenceCount, 0);
    sampler->load();
    EXPECT_TRUE(sampler->loaded);
    EXPECT_TRUE(texture->loaded);
    sampler->unload();
    EXPECT_FALSE(texture->loaded);
    delete sampler;
    EXPECT_EQ(texture->referenceCount, 0);
    delete texture;
}
}  // namespace
