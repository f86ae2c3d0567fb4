/*
 * Encodes pixels as an uncompressed TGA in memory, then writes those bytes to a file.
 */
#include "core/Tga.h"

#include <cstdio>

std::vector<std::uint8_t> encodeTga(int width, int height, int channels, const std::uint8_t* pixels) {
    const std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t pixelSize = static_cast<std::size_t>(channels);
    const bool trueColour = channels >= 3;
    const bool hasAlpha = channels == 2 || channels == 4;
    // Header bytes not set below stay zero: no image ID, no colour map and an origin of 0,0.
    std::vector<std::uint8_t> bytes(18 + pixelCount * pixelSize, 0);
    bytes[2] = trueColour ? 2 : 3;
    // Width and height are little-endian 16-bit fields: a width of 640 gives the bytes 0x80 and
    // 0x02.
    bytes[12] = static_cast<std::uint8_t>(width & 0xFF);
    bytes[13] = static_cast<std::uint8_t>((width >> 8) & 0xFF);
    bytes[14] = static_cast<std::uint8_t>(height & 0xFF);
    bytes[15] = static_cast<std::uint8_t>((height >> 8) & 0xFF);
    bytes[16] = static_cast<std::uint8_t>(8 * channels);
    bytes[17] = hasAlpha ? 8 : 0;
    for (std::size_t i = 0; i < pixelCount; ++i) {
        std::uint8_t* out = &bytes[18 + i * pixelSize];
        const std::uint8_t* in = &pixels[i * pixelSize];
        // Copies the pixel as given, then swaps its first and third bytes, so RGBA 10,20,30,255 is
        // stored as 30,20,10,255.
        for (std::size_t c = 0; c < pixelSize; ++c) out[c] = in[c];
        // TGA stores true colour as blue, green, red.
        if (trueColour) {
            out[0] = in[2];
            out[2] = in[0];
        }
    }
    return bytes;
}

bool writeTgaFile(const std::string& path, int width, int height, int channels, const std::uint8_t* pixels) {
    std::vector<std::uint8_t> bytes = encodeTga(width, height, channels, pixels);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool complete = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even after a short write. A failing close also counts as failure, because
    // buffered bytes may only be flushed then.
    complete = std::fclose(file) == 0 && complete;
    return complete;
}
