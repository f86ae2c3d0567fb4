/*
 * Checks encodeTga, which puts an 18-byte header before the pixel bytes, writeTgaFile, which
 * writes that encoding and reports failure, and Texture::saveImageData, which writes a texture's
 * held pixels under data/images in the working directory and logs the outcome. Expected bytes are
 * built with header and concat so each case shows only its own fields.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/Tga.h"
#include "render/Texture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// Offsets 12 to 15 take width and height low byte first, 16 the bits per pixel and 17 the
// descriptor; every other byte is zero.
Bytes header(std::uint8_t type, int width, int height, std::uint8_t bits, std::uint8_t descriptor) {
    return {0,    0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(width & 0xFF),
            static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(height & 0xFF),
            static_cast<std::uint8_t>(height >> 8), bits, descriptor};
}

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes fileBytes(const std::string& path) {
    const std::string text = readWholeFile(path);
    return Bytes(text.begin(), text.end());
}

struct TgaCase {
    const char* name;
    int width;
    int height;
    int channels;
    Bytes pixels;
    Bytes expected;
};

void PrintTo(const TgaCase& c, std::ostream* os) { *os << c.name; }

class TgaLayout : public ::testing::TestWithParam<TgaCase> {};

// Colour pixels come out with their first and third bytes swapped, 10,20,30,40 becoming
// 30,20,10,40, while one- and two-channel bytes are copied as given; rows keep their input order.
// Colour rows use type 2, grey rows type 3, and descriptor 8 marks the rows with an alpha channel.
TEST_P(TgaLayout, EncodesHeaderAndPixelsFirstRowFirst) {
    const TgaCase& c = GetParam();
    EXPECT_EQ(encodeTga(c.width, c.height, c.channels, c.pixels.data()), c.expected);
}

// A zero height with no pixels still yields a full header.
INSTANTIATE_TEST_SUITE_P(
    Channels, TgaLayout,
    ::testing::Values(
        // Opaque red, then blue with alpha 128.
        TgaCase{"Rgba2x1", 2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 128},
                concat(header(2, 2, 1, 32, 8), {0, 0, 255, 255, 255, 0, 0, 128})},
        TgaCase{"Rgba2x2", 2, 2, 4,
                {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160},
                concat(header(2, 2, 2, 32, 8),
                       {30, 20, 10, 40, 70, 60, 50, 80, 110, 100, 90, 120, 150, 140, 130, 160})},
        TgaCase{"Rgb3x1", 3, 1, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9},
                concat(header(2, 3, 1, 24, 0), {3, 2, 1, 6, 5, 4, 9, 8, 7})},
        TgaCase{"Grey2x1", 2, 1, 1, {5, 6}, concat(header(3, 2, 1, 8, 0), {5, 6})},
        TgaCase{"GreyAlpha1x2", 1, 2, 2, {5, 200, 6, 100}, concat(header(3, 1, 2, 16, 8), {5, 200, 6, 100})},
        // Width 258 = 0x0102 is stored low byte first.
        TgaCase{"WideLittleEndian", 258, 0, 4, {}, header(2, 258, 0, 32, 8)}),
    [](const ::testing::TestParamInfo<TgaCase>& info) { return std::string(info.param.name); });

TEST(TgaFile, WritesTheEncodedBytes) {
    TempDir dir;
    const Bytes pixels{255, 0, 0, 255, 0, 0, 255, 128};
    ASSERT_TRUE(writeTgaFile(dir.file("out.tga"), 2, 1, 4, pixels.data()));
    EXPECT_EQ(fileBytes(dir.file("out.tga")), concat(header(2, 2, 1, 32, 8), {0, 0, 255, 255, 255, 0, 0, 128}));
}

// The first path fails at creation because its folder does not exist.
TEST(TgaFile, FailsWhenTheFileCannotBeCreatedOrCompleted) {
    TempDir dir;
    const Bytes pixels(4, 0);
    EXPECT_FALSE(writeTgaFile(dir.file("missing/out.tga"), 1, 1, 4, pixels.data()));
    // Opens fine, but no byte fits.
    EXPECT_FALSE(writeTgaFile("/dev/full", 1, 1, 4, pixels.data()));
}

// Members are built in order: the temporary folder, then the working directory switched into it,
// then the log capture; the folder is declared first so it outlives the switch.
class TextureSave : public ::testing::Test {
protected:
    TempDir dir;
    WorkingDirectory cwd{dir.path()};
    LogCapture log;

    void SetUp() override { std::filesystem::create_directories("data/images"); }

    // Sets the fields directly; numBytes is width × height × channels, 16 for a 2×2 RGBA image,
    // and the pixels are copied into a malloc block the texture holds.
    static void hold(Texture& texture, int width, int height, int channels, const Bytes& pixels) {
        texture.width = width;
        texture.height = height;
        texture.channels = channels;
        texture.numPixels = width * height;
        texture.numBytes = width * height * channels;
        texture.data = static_cast<unsigned char*>(std::malloc(pixels.size()));
        std::memcpy(texture.data, pixels.data(), pixels.size());
    }
};

TEST_F(TextureSave, WritesTheHeldPixelsIntoDataImages) {
    Texture texture("", true, true, false);
    hold(texture, 2, 2, 4, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160});
    texture.saveImageData("picture.tga");
    EXPECT_EQ(fileBytes("data/images/picture.tga"),
              concat(header(2, 2, 2, 32, 8), {30, 20, 10, 40, 70, 60, 50, 80, 110, 100, 90, 120, 150, 140, 130, 160}));
    EXPECT_TRUE(log.has(LogLevel::Info, "Texture \"data/images/picture.tga\" saved"));
}

TEST_F(TextureSave, GreyTextureIsStoredAsGreyscale) {
    Texture texture("", true, true, false);
    hold(texture, 3, 1, 1, {7, 8, 9});
    texture.saveImageData("grey.tga");
    EXPECT_EQ(fileBytes("data/images/grey.tga"), concat(header(3, 3, 1, 8, 0), {7, 8, 9}));
}

// A texture that never loaded holds no pixels: the error is logged and no file is created.
TEST_F(TextureSave, NoPixelDataIsNotSaved) {
    Texture texture("never-loaded.png", false, true, false);
    texture.saveImageData("empty.tga");
    EXPECT_TRUE(log.has(LogLevel::Error, "Texture \"data/images/empty.tga\" not saved"));
    EXPECT_FALSE(std::filesystem::exists("data/images/empty.tga"));
}

TEST_F(TextureSave, UnwritableFolderIsNotSaved) {
    // Removing the empty folder makes the save fail; the error is logged and no Info line is.
    std::filesystem::remove("data/images");
    Texture texture("", true, true, false);
    hold(texture, 1, 1, 4, {1, 2, 3, 4});
    texture.saveImageData("lost.tga");
    EXPECT_TRUE(log.has(LogLevel::Error, "Texture \"data/images/lost.tga\" not saved"));
    EXPECT_EQ(log.count(LogLevel::Info), 0);
}
}  // namespace
