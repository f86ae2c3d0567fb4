#pragma once
// Writes uncompressed 32-bit TGA files (bottom-left origin, 8 alpha bits):
// the layout of screenshots and saved textures. Rows are stored in the order
// given, so a buffer read back from GL (bottom row first) is stored upright.

#include <cstdint>
#include <string>
#include <vector>

// The 18-byte header followed by the pixels converted from RGBA to BGRA.
std::vector<std::uint8_t> encodeTga(int width, int height, const std::uint8_t* rgba);

// Returns true only when the whole file was written.
bool writeTgaFile(const std::string& path, int width, int height, const std::uint8_t* rgba);
