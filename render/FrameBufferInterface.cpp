/*
 * Creates and deletes the GL frame buffer and its channel objects. load makes a frame buffer, then
 * per channel a texture or render buffer of width by height attached at its attachment point, and
 * records each name in the channel; unload deletes and zeroes them. resize is unload then load,
 * and getPixelData reads back channel 0.
 */
#include "render/FrameBufferInterface.h"

#include <cstdlib>
#include <utility>

FrameBufferInterface::FrameBufferInterface(std::vector<FrameBufferChannel> channels, unsigned width,
                                           unsigned height, bool autoRelease)
    : NodeResource(autoRelease), channels(std::move(channels)), width(width), height(height) {
    // A GL context must be current here, since the objects are made during construction.
    FrameBufferInterface::load();
}

FrameBufferInterface::~FrameBufferInterface() {
    if (loaded) FrameBufferInterface::unload();
}

void FrameBufferInterface::load() {
    glGenFramebuffers(1, &frameBufferId);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBufferId);
    const auto w = static_cast<GLsizei>(width);
    const auto h = static_cast<GLsizei>(height);
    for (FrameBufferChannel& channel : channels) {
        switch (channel.type) {
            case FrameBufferChannelType::Texture:
                glGenTextures(1, &channel.id);
                glBindTexture(GL_TEXTURE_2D, channel.id);
                // A null data pointer only allocates the w by h storage; no pixels are uploaded.
                glTexImage2D(GL_TEXTURE_2D, 0, channel.internalFormat, w, h, 0, channel.pixelFormat,
                             channel.dataType, nullptr);
                // The filters are read here, so changing them takes effect at the next load or
                // resize.
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
                glFramebufferTexture2D(GL_FRAMEBUFFER, channel.attachmentPoint, GL_TEXTURE_2D, channel.id, 0);
                break;
            case FrameBufferChannelType::RenderBuffer:
                glGenRenderbuffers(1, &channel.id);
                glBindRenderbuffer(GL_RENDERBUFFER, channel.id);
                glRenderbufferStorage(GL_RENDERBUFFER, static_cast<GLenum>(channel.internalFormat), w, h);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, channel.attachmentPoint, GL_RENDERBUFFER, channel.id);
                break;
            default:
                break;
        }
    }
    // Leaves the default frame buffer current for whatever draws next.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    loaded = true;
}

void FrameBufferInterface::unload() {
    glDeleteFramebuffers(1, &frameBufferId);
    // A second unload then deletes name 0, which GL ignores.
    frameBufferId = 0;
    for (FrameBufferChannel& channel : channels) {
        switch (channel.type) {
            case FrameBufferChannelType::Texture:
                glDeleteTextures(1, &channel.id);
                channel.id = 0;
                break;
            case FrameBufferChannelType::RenderBuffer:
                glDeleteRenderbuffers(1, &channel.id);
                channel.id = 0;
                break;
            default:
                break;
        }
    }
    loaded = false;
}

void FrameBufferInterface::resize(unsigned newWidth, unsigned newHeight) {
    if (newWidth == width && newHeight == height) return;
    width = newWidth;
    height = newHeight;
    // Example: going from 800x600 to 1024x768 deletes every object and makes new ones with new
    // ids.
    unload();
    load();
}

unsigned char* FrameBufferInterface::getPixelData() {
    // at(0) throws std::out_of_range when there are no channels.
    const FrameBufferChannel& channel = channels.at(0);
    glBindTexture(GL_TEXTURE_2D, channel.id);
    GLint textureWidth = 0;
    GLint textureHeight = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &textureWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &textureHeight);
    auto* pixels = static_cast<unsigned char*>(
        std::malloc(static_cast<std::size_t>(textureWidth) * static_cast<std::size_t>(textureHeight) * 4));
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    // Alignment 4 with 4-byte pixels gives rows with no padding; the caller's alignment is put
    // back after the read.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    return pixels;
}
