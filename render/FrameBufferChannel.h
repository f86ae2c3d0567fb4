#pragma once
// One attachment of a frame buffer, made as a texture or a render buffer.

#include <cstdint>

#include <GL/glew.h>

// Other values make a channel that load and unload skip.
enum class FrameBufferChannelType : std::int32_t { Texture = 0, RenderBuffer = 1 };

struct FrameBufferChannel {
    FrameBufferChannelType type;
    GLint internalFormat;
    GLenum attachmentPoint;
    // Pixel data type and format of the texture image (texture channels only).
    GLenum dataType;
    GLenum pixelFormat;
    // The texture or render-buffer name; 0 while not loaded.
    GLuint id = 0;
};
