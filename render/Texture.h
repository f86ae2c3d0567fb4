#pragma once
// A counted 2D texture: 8-bit pixels of one to four channels decoded from an
// image file (first row = top of the picture, no flip) or read back from a
// frame buffer (first row = bottom), uploaded as stored so row 0 is v = 0.
// The pixels can be kept after upload and saved as TGA into "data/images/".
// Wrap and filter settings are left to the meshes that draw with it.

#include <string>

#include <GL/glew.h>

#include "core/NodeResource.h"

class FrameBufferInterface;

class Texture : public virtual NodeResource {
public:
    std::string src;
    int width = 0;
    int height = 0;
    int channels = 0;
    int numPixels = 0;
    int numBytes = 0;
    GLuint textureId = 0;
    // Keep data after each upload.
    bool storeData;
    // Rows one after the other without gaps; malloc'd, null when not held.
    unsigned char* data = nullptr;
    bool useMipmaps;

    // Nothing is read or uploaded until load.
    Texture(std::string src, bool storeData, bool autoRelease, bool useMipmaps);
    // Holds the RGBA read-back of the frame buffer's first channel; not loaded.
    explicit Texture(FrameBufferInterface* frameBuffer);
    ~Texture() override;

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decodes the file into data. A file that does not decode, holds no
    // pixels or is larger than GL can hold in a texture leaves data null and
    // every size 0 (and is never decoded at its claimed size).
    virtual void loadImageData();
    virtual void unloadImageData();
    // Writes "data/images/" + name as TGA; the error entry when not saved.
    virtual void saveImageData(std::string name);

    void load() override;
    void unload() override;

    // Uploads the whole image into new storage of the bound texture.
    void bufferData();
    // Uploads the whole image into the existing storage (same size and format).
    void bufferSubData();

private:
    GLenum pixelFormat() const;
    void generateMipmapsIfWanted();
};
