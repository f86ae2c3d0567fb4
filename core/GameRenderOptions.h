#pragma once
// The render state Game builds for each frame: the base state plus the shadow
// map of the last shadow pass and the key-sequence toggle.

#include <cstdint>

#include "core/RenderOptions.h"

class GameRenderOptions : public RenderOptions {
public:
    std::uint32_t shadowMapTextureId = 0;
    bool sequenceToggle = false;
};
