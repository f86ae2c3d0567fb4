#pragma once
// Writes uncompressed TGA files with a bottom-left origin: the layout of
// screenshots and saved textures. Rows are stored in the order given, so a
// buffer read back from GL (bottom row first) is stored upright.

#include <cstdint>
#include <string>
#include <vector>

// The 18-byte header followed by the pixels. 3 and 4 channels (RGB, RGBA) are
// stored as true colour in BGR / BGRA order, 1 and 2 channels (grey, grey and
// alpha) as greyscale; the alpha bits of the descriptor are set for 2 and 4.
// Width and height are stored as their low 16 bits.
std::vector<std::uint8_t> encodeTga(int width, int height, int channels, const std::uint8_t* pixels);

// Returns true only when the whole file was written.
bool writeTgaFile(const std::string& path, int width, int height, int channels, const std::uint8_t* pixels);
