#pragma once
// An off-screen render target: one GL frame buffer object with one texture
// or render buffer per channel, all of one size. Unlike most loadables, load
// and unload act on every call: load makes new objects, unload deletes the
// recorded ones. Users bind frameBufferId themselves and read the channel
// ids afresh after a resize (which makes new objects).

#include <vector>

#include <GL/glew.h>

#include "core/NodeResource.h"
#include "render/FrameBufferChannel.h"

class FrameBufferInterface : public NodeResource {
public:
    GLuint frameBufferId = 0;
    std::vector<FrameBufferChannel> channels;
    unsigned width;
    unsigned height;
    GLint magFilter = GL_LINEAR;
    GLint minFilter = GL_LINEAR;

    // Loads at once: a GL context must be current.
    FrameBufferInterface(std::vector<FrameBufferChannel> channels, unsigned width, unsigned height,
                         bool autoRelease);
    // Gives back the GL objects when still loaded.
    ~FrameBufferInterface() override;

    FrameBufferInterface(const FrameBufferInterface&) = delete;
    FrameBufferInterface& operator=(const FrameBufferInterface&) = delete;

    // Leaves GL_FRAMEBUFFER bound to 0.
    void load() override;
    void unload() override;
    // Remakes every object when the size changes; otherwise does nothing.
    void resize(unsigned newWidth, unsigned newHeight);
    // Channel 0's texture as RGBA bytes, bottom row first, malloc'd; the
    // caller frees it.
    unsigned char* getPixelData();
};
