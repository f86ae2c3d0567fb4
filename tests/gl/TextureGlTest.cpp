/*
 * Checks how Texture decodes image files, uploads them to GL and keeps or drops their pixels,
 * including textures read back from a framebuffer and TextureSampler's reference counting. The
 * TextureGl fixture writes a small picture with distinct bytes into a temporary folder and keeps
 * those bytes in source. Uploads are read back with glGetTexImage and compared byte for byte
 * against it. Image-file cases run under a watcher that installs the address sanitizer's
 * allocation hook and records the largest single allocation. This shows that a bad header never
 * causes an allocation at its claimed size.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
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

#ifdef __SANITIZE_ADDRESS__
// The address sanitizer's allocation hook; GCC ships no header declaring it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                          void (*onFree)(const volatile void*));
#endif

namespace {
class TextureGl : public GlTest {
protected:
    TempDir dir;

    // A 3 x 2 picture: every byte distinct, so a shear or a flip shows.
    std::string writePicture(int channels) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(3 * 2 * channels));
        // 10 + 7i stays below 256 even for the largest picture (24 bytes at 4 channels ends at
        // 171), so no byte repeats.
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(10 + 7 * i);
        const std::string path = dir.file("picture" + std::to_string(channels) + ".png");
        writePng(path, 3, 2, channels, pixels);
        // Overwritten on each call, so it describes only the latest picture.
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
    // With rows of 3 pixels, 1 or 3 channels give 3 or 9 bytes per row, which is not a multiple of
    // 4. An upload under this alignment would therefore shear the picture. The check below also
    // shows the alignment is 4 again after load.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    texture.load();

    EXPECT_EQ(texture.width, 3);
    EXPECT_EQ(texture.height, 2);
    EXPECT_EQ(texture.channels, c.channels);
    EXPECT_EQ(texture.numPixels, 6);
    EXPECT_EQ(texture.numBytes, 6 * c.channels);
    EXPECT_EQ(boundInteger(GL_UNPACK_ALIGNMENT), 4);
    // glGetTexLevelParameteriv and glGetTexImage act on the bound texture, so it is bound
    // explicitly.
    glBindTexture(GL_TEXTURE_2D, texture.textureId);
    GLint internalFormat = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
    EXPECT_EQ(internalFormat, static_cast<GLint>(c.format));

    std::vector<std::uint8_t> uploaded(source.size(), 0);
    // Packs tightly so the read-back is exactly the size of source; the alignment goes back to 4
    // afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, c.format, GL_UNSIGNED_BYTE, uploaded.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    EXPECT_EQ(uploaded, source);
}

INSTANTIATE_TEST_SUITE_P(Formats, TextureChannels,
                         ::testing::Values(ChannelCase{1, GL_RED}, ChannelCase{2, GL_RG}, ChannelCase{3, GL_RGB},
                                           ChannelCase{4, GL_RGBA}),
                         [](const ::testing::TestParamInfo<ChannelCase>& info) {
                             // Gives instance names such as 3Channels.
                             return std::to_string(info.param.channels) + "Channels";
                         });

TEST_F(TextureGl, LoadUploadsOnceAndUnloadLoadReadsTheFileAgain) {
    const std::string path = writePicture(4);
    Texture texture(path, false, true, false);
    texture.load();
    const GLuint first = texture.textureId;
    EXPECT_TRUE(texture.loaded);
    // No pixels are kept after upload here, in contrast to the next test, which passes true as the
    // first flag.
    EXPECT_EQ(texture.data, nullptr);
    texture.load();
    // A second load on a loaded texture reuses its GL name instead of uploading again.
    EXPECT_EQ(texture.textureId, first);

    LogCapture log;
    texture.unload();
    EXPECT_EQ(texture.textureId, 0u);
    EXPECT_FALSE(texture.loaded);
    EXPECT_TRUE(log.has(LogLevel::Info, "Unloading texture: " + path));
    texture.unload();
    // Unloading an already unloaded texture logs nothing.
    EXPECT_EQ(log.entries.size(), 1u);

    // Changed on disk: the reload must read the file, not old pixels.
    std::vector<std::uint8_t> grey(4, 99);
    // Replaces the picture with a 2 x 2 single-channel one, so the new channel count and width
    // prove that the reload decoded the file.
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
    // Level 1 exists with width 3 / 2 = 1, so mipmaps were generated.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &levelOneWidth);
    EXPECT_EQ(levelOneWidth, 1);

    texture.unload();
    // With the file gone, the reload can succeed only from the stored pixels.
    std::filesystem::remove(path);
    texture.load();
    EXPECT_TRUE(texture.loaded);
    EXPECT_EQ(texture.channels, 3);
}

// The largest single allocation made while one is watching, through the
// address sanitizer's allocation hook (the tests run under it).
class LargestAllocation {
public:
    LargestAllocation() {
#ifdef __SANITIZE_ADDRESS__
        // A function-local static, so the hooks are installed once per process however many
        // watchers are made; later constructions only reset the maximum.
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&record, &ignore) != 0;
        EXPECT_TRUE(installed);
#endif
        largest = 0;
    }
    static std::size_t bytes() { return largest; }

private:
    // Called on every allocation. When compare_exchange_weak fails it reloads seen, so the loop
    // retries until largest is at least size. For example, with 100 recorded, a size of 64 leaves
    // at once and 200 swaps in.
    static void record(const volatile void*, std::size_t size) {
        std::size_t seen = largest;
        while (size > seen && !largest.compare_exchange_weak(seen, size)) {
        }
    }
    // Frees do not change the maximum.
    static void ignore(const volatile void*) {}
    static inline std::atomic<std::size_t> largest{0};
};

// An image file's bytes, or no file at all.
struct ImageCase {
    const char* name;
    std::optional<std::string> bytes;
    // 0 channels: the load must end in the upload's exception.
    int width, height, channels;
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

class TextureImageFiles : public TextureGl, public ::testing::WithParamInterface<ImageCase> {};

// A file the decoder refuses, one with no pixels and one larger than a GL
// texture can be all give no pixels and sizes 0, so the upload finds no
// channel count; none may be allocated at its claimed size.
TEST_P(TextureImageFiles, LoadsOnlyWhatDecodesIntoATexture) {
    const ImageCase c = GetParam();
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    // The oversized case claims 40000 x 40000 and only tests the limit if GL cannot hold a texture
    // that size.
    ASSERT_LT(maxTextureSize, 40000) << "the oversized cases assume a smaller limit";

    const std::string path = dir.file(c.name);
    // The absent case writes nothing, so load meets a missing file.
    if (c.bytes) writeWholeFile(path, *c.bytes);
    Texture texture(path, true, true, false);
    // Made just before load so its maximum covers the load alone, not the fixture or the file
    // writing.
    LargestAllocation allocation;
    std::string error;
    try {
        texture.load();
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    const bool decodes = c.channels != 0;
    // Every failing case ends in the same exception, since the upload then sees 0 channels.
    EXPECT_EQ(error, decodes ? "" : "Invalid number of image channels");
    EXPECT_EQ(texture.loaded, decodes);
    EXPECT_EQ(texture.data != nullptr, decodes);
    EXPECT_EQ(texture.textureId != 0, decodes);
    // 1 << 24 is 16 777 216 bytes, far under the sizes claimed by the huge and oversized files.
    EXPECT_LT(allocation.bytes(), std::size_t{1} << 24);
    EXPECT_EQ(texture.width, c.width);
    EXPECT_EQ(texture.height, c.height);
    EXPECT_EQ(texture.channels, c.channels);
    EXPECT_EQ(texture.numPixels, c.width * c.height);
    EXPECT_EQ(texture.numBytes, c.width * c.height * c.channels);
}

// Only small.ppm decodes: a 2 x 1 three-channel image whose six pixel bytes follow its header. The
// other cases are a missing file, headers whose sizes overflow or exceed the GL limit, a truncated
// file and one with zero rows.
INSTANTIATE_TEST_SUITE_P(
    Files, TextureImageFiles,
    ::testing::Values(
        ImageCase{"small.ppm", std::string("P6\n2 1\n255\n") + "abcdef", 2, 1, 3},
        ImageCase{"absent.png", std::nullopt, 0, 0, 0},
        // 65535 x 65535 overflows int as a pixel count.
        ImageCase{"huge.pgm", std::string("P5\n65535 65535\n255\n"), 0, 0, 0},
        // Screen descriptor of a 2 x 2 picture, then nothing.
        ImageCase{"truncated.gif", std::string("GIF89a\x02\x00\x02\x00\x80\x00\x00", 13), 0, 0, 0},
        ImageCase{"no-rows.ppm", std::string("P6 1 0 255\n") + "abc", 0, 0, 0},
        // 1.6 GB claimed, two bytes held.
        ImageCase{"oversized.pgm", std::string("P5\n40000 40000\n255\n") + "ab", 0, 0, 0}),
    [](const ::testing::TestParamInfo<ImageCase>& info) {
        std::string name;
        // Test names may hold only letters, digits and underscores, so small.ppm becomes
        // small_ppm.
        for (const char* p = info.param.name; *p != '\0'; ++p) name += std::isalnum(*p) ? *p : '_';
        return name;
    });

TEST_F(TextureGl, FrameBufferTextureHoldsTheReadBackPixels) {
    // A 4 x 2 framebuffer with one RGBA8 colour texture attachment.
    FrameBufferInterface frameBuffer(
        {{FrameBufferChannelType::Texture, GL_RGBA8, GL_COLOR_ATTACHMENT0, GL_UNSIGNED_BYTE, GL_RGBA, 0}}, 4, 2,
        true);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer.frameBufferId);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    // Cleared to opaque green so the read-back pixels have a known value.
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // Built from the framebuffer, the texture reads its pixels back at once: 4 x 2 pixels at 4
    // channels make 32 bytes, all green. The texture is not yet loaded at this point.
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

    // After load the pixels are still held, so a change to them can be sent with bufferSubData and
    // read back from GL.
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
    // Constructing the sampler takes one reference on the texture; the sampler itself starts with
    // none.
    EXPECT_EQ(texture->referenceCount, 1);
    EXPECT_TRUE(sampler->autoRelease);
    EXPECT_EQ(sampler->referenceCount, 0);
    // Loading or unloading the sampler does the same to its texture.
    sampler->load();
    EXPECT_TRUE(sampler->loaded);
    EXPECT_TRUE(texture->loaded);
    sampler->unload();
    EXPECT_FALSE(texture->loaded);
    delete sampler;
    // Deleting the sampler gives back its texture reference, leaving the texture for the test to
    // delete.
    EXPECT_EQ(texture->referenceCount, 0);
    delete texture;
}
}  // namespace
