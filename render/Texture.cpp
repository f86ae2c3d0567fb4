#include "render/Texture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

#include <stb_image.h>

#include "core/Log.h"
#include "core/Tga.h"
#include "render/FrameBufferInterface.h"

namespace {
// Whether GL can hold a picture of this size in one texture; the byte count
// must also fit the 32-bit size fields.
bool fitsInATexture(int width, int height) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) return false;
    return std::int64_t{width} * height * 4 <= std::numeric_limits<int>::max();
}

// Rows of 1 to 3 channel images are packed without padding, which GL's
// default unpack alignment of 4 would misread; the caller's setting is kept.
class TightUnpackAlignment {
public:
    TightUnpackAlignment() {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &saved_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~TightUnpackAlignment() { glPixelStorei(GL_UNPACK_ALIGNMENT, saved_); }
    TightUnpackAlignment(const TightUnpackAlignment&) = delete;
    TightUnpackAlignment& operator=(const TightUnpackAlignment&) = delete;

private:
    GLint saved_ = 4;
};
}  // namespace

Texture::Texture(std::string src, bool storeData, bool autoRelease, bool useMipmaps)
    : NodeResource(autoRelease), src(std::move(src)), storeData(storeData), useMipmaps(useMipmaps) {}

Texture::Texture(FrameBufferInterface* frameBuffer)
    : NodeResource(true),
      width(static_cast<int>(frameBuffer->width)),
      height(static_cast<int>(frameBuffer->height)),
      channels(4),
      numPixels(width * height),
      numBytes(width * height * 4),
      storeData(true),
      data(frameBuffer->getPixelData()),
      useMipmaps(false) {}

Texture::~Texture() {
    Texture::unload();
    Texture::unloadImageData();
}

void Texture::load() {
    if (loaded) return;
    if (data == nullptr) loadImageData();
    glGenTextures(1, &textureId);
    try {
        bufferData();
    } catch (...) {
        // The name of a texture that never got pixels is given back.
        glDeleteTextures(1, &textureId);
        textureId = 0;
        throw;
    }
    if (!storeData) unloadImageData();
    loaded = true;
}

void Texture::unload() {
    if (loaded) {
        logInfo("Unloading texture: " + src);
        glDeleteTextures(1, &textureId);
        textureId = 0;
    }
    loaded = false;
}

void Texture::loadImageData() {
    Texture::unloadImageData();
    width = height = channels = numPixels = numBytes = 0;
    // One open file for the size check and the decode, so both see the same
    // picture.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(src.c_str(), "rb"), &std::fclose);
    if (!file) return;
    int claimedWidth = 0;
    int claimedHeight = 0;
    int claimedChannels = 0;
    if (!stbi_info_from_file(file.get(), &claimedWidth, &claimedHeight, &claimedChannels) ||
        !fitsInATexture(claimedWidth, claimedHeight)) {
        return;
    }
    int decodedWidth = 0;
    int decodedHeight = 0;
    int decodedChannels = 0;
    unsigned char* decoded = stbi_load_from_file(file.get(), &decodedWidth, &decodedHeight, &decodedChannels, 0);
    // A refused or empty picture is one that does not decode: no pixels and
    // sizes 0, which the upload reports.
    if (decoded == nullptr || !fitsInATexture(decodedWidth, decodedHeight)) {
        std::free(decoded);
        return;
    }
    const std::int64_t pixels = std::int64_t{decodedWidth} * decodedHeight;
    width = decodedWidth;
    height = decodedHeight;
    channels = decodedChannels;
    numPixels = static_cast<int>(pixels);
    numBytes = static_cast<int>(pixels * decodedChannels);
    data = decoded;
}

void Texture::unloadImageData() {
    std::free(data);
    data = nullptr;
}

void Texture::saveImageData(std::string name) {
    const std::string path = "data/images/" + name;
    const bool saved = data != nullptr && channels >= 1 && channels <= 4 &&
                       writeTgaFile(path, width, height, channels, data);
    if (saved) {
        logInfo("Texture \"" + path + "\" saved");
    } else {
        logError("Texture \"" + path + "\" not saved");
    }
}

GLenum Texture::pixelFormat() const {
    switch (channels) {
        case 1: return GL_RED;
        case 2: return GL_RG;
        case 3: return GL_RGB;
        case 4: return GL_RGBA;
        default: throw std::runtime_error("Invalid number of image channels");
    }
}

void Texture::generateMipmapsIfWanted() {
    if (useMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::bufferData() {
    glBindTexture(GL_TEXTURE_2D, textureId);
    const GLenum format = pixelFormat();
    TightUnpackAlignment alignment;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, data);
    generateMipmapsIfWanted();
}

void Texture::bufferSubData() {
    glBindTexture(GL_TEXTURE_2D, textureId);
    const GLenum format = pixelFormat();
    TightUnpackAlignment alignment;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, data);
    generateMipmapsIfWanted();
}
