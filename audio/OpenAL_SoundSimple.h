#pragma once
// A sound that attaches one whole decoded file to its source and lets OpenAL
// play and loop it; it needs no update to play.

#include "audio/OpenAL_Sound.h"

class OpenAL_SoundSimple : public OpenAL_Sound {
public:
    // The source holds the new buffer's only reference.
    explicit OpenAL_SoundSimple(const char* path);

    // Refreshes the state, then currentSample = the sample offset while
    // playing or paused, else -1.
    void update(Step* step) override;
};
