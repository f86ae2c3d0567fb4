/*
 * Builds a colour texture and a depth render buffer sized to the current window.
 */
#include "render/StandardFrameBuffer.h"

#include <GLFW/glfw3.h>

StandardFrameBuffer::StandardFrameBuffer(bool autoRelease) : FrameBufferInterface({}, 1, 1, autoRelease) {
    channels.push_back({FrameBufferChannelType::Texture, GL_RGBA, GL_COLOR_ATTACHMENT0, GL_BYTE, GL_RGBA, 0});
    channels.push_back(
        {FrameBufferChannelType::RenderBuffer, GL_DEPTH_COMPONENT, GL_DEPTH_ATTACHMENT, 0, GL_DEPTH_COMPONENT, 0});
    int windowWidth = 0;
    int windowHeight = 0;
    glfwGetWindowSize(glfwGetCurrentContext(), &windowWidth, &windowHeight);
    width = static_cast<unsigned>(windowWidth);
    height = static_cast<unsigned>(windowHeight);
    // Any objects held are given back first, since each load makes new ones.
    unload();
    load();
}
