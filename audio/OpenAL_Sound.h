#pragma once
// Base of the playable sounds: owns one OpenAL_Source and offers play with or
// without looping, pause, stop and a playback position. As a scene-graph child
// it can also carry its node's world position into a positional source.

#include <cstdint>

#include "audio/NodeOpenAL.h"
#include "audio/OpenAL_Source.h"
#include "core/NodeChild.h"
#include "core/NodeResource.h"
#include "core/NodeUpdatable.h"

class OpenAL_Sound : public virtual NodeOpenAL,
                     public virtual NodeResource,
                     public virtual NodeUpdatable,
                     public virtual NodeChild {
public:
    // Playback position kept by the subclass.
    std::int32_t currentSample = 0;
    OpenAL_Source* source = nullptr;

    // Releases the source; sources do not auto-release, so the source and its
    // buffer are left to whoever owns them.
    ~OpenAL_Sound() override;

    OpenAL_Sound(const OpenAL_Sound&) = delete;
    OpenAL_Sound& operator=(const OpenAL_Sound&) = delete;

    // The source's AL_SAMPLE_OFFSET while playing or paused, else -1.
    virtual int getCurrentSample();
    virtual void play(bool loop = false);
    virtual void pause();
    virtual void stop();

    // Refreshes the source's cached state, then moves a positional source to
    // the node's world position.
    void update(Step* step) override;

protected:
    // The subclass constructor creates the source.
    OpenAL_Sound();

    static bool isPlayingOrPaused(ALint state) { return state == AL_PLAYING || state == AL_PAUSED; }
    // The source's AL_SAMPLE_OFFSET, or -1 when OpenAL answers nothing.
    ALint sampleOffset() const;
};
