#pragma once
// The frame buffer every scene renders into: an RGBA colour texture (channel
// 0, the picture) and a depth render buffer, made at the size of the window
// of the current context.

#include "render/FrameBufferInterface.h"

class StandardFrameBuffer : public FrameBufferInterface {
public:
    explicit StandardFrameBuffer(bool autoRelease);
};
