#include "core/Tga.h"

#include <cstdio>

std::vector<std::uint8_t> encodeTga(int width, int height, const std::uint8_t* rgba) {
    const std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> bytes(18 + pixelCount * 4, 0);
    bytes[2] = 2;
    bytes[12] = static_cast<std::uint8_t>(width & 0xFF);
    bytes[13] = static_cast<std::uint8_t>((width >> 8) & 0xFF);
    bytes[14] = static_cast<std::uint8_t>(height & 0xFF);
    bytes[15] = static_cast<std::uint8_t>((height >> 8) & 0xFF);
    bytes[16] = 32;
    bytes[17] = 8;
    for (std::size_t i = 0; i < pixelCount; ++i) {
        std::uint8_t* out = &bytes[18 + i * 4];
        const std::uint8_t* in = &rgba[i * 4];
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        out[3] = in[3];
    }
    return bytes;
}

bool writeTgaFile(const std::string& path, int width, int height, const std::uint8_t* rgba) {
    std::vector<std::uint8_t> bytes = encodeTga(width, height, rgba);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool complete = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    complete = std::fclose(file) == 0 && complete;
    return complete;
}
