#pragma once
// One OpenAL source with the engine's fixed settings (listener-relative, no
// OpenAL looping, unit pitch and gain) and a cached play state that only
// update() reads back from OpenAL.

#include "audio/NodeOpenAL.h"
#include "audio/OpenAL_Buffer.h"
#include "core/NodeResource.h"
#include "core/NodeUpdatable.h"

class OpenAL_Source : public virtual NodeOpenAL, public virtual NodeResource, public virtual NodeUpdatable {
public:
    ALuint sourceId = 0;
    // The decoded file; holds one reference when set; may be null.
    OpenAL_Buffer* buffer;
    // When set, the owning sound copies its world position into the source.
    bool positional = false;
    // The loop request of the last play.
    bool looping = false;
    ALint state = AL_STOPPED;

    // A non-null buffer is attached to the source and gains a reference.
    explicit OpenAL_Source(OpenAL_Buffer* buffer);
    // Releases the buffer's reference; buffers do not auto-release, so the
    // buffer itself stays for its owner to delete.
    ~OpenAL_Source() override;

    OpenAL_Source(const OpenAL_Source&) = delete;
    OpenAL_Source& operator=(const OpenAL_Source&) = delete;

    void update(Step* step) override;
};
