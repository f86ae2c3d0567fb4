#pragma once
// The process-wide OpenAL set-up every sound object shares: building any object
// of the audio layer opens the default device and its context, once per
// process; engine shut-down closes them again (closeOpenAL in core/Engine.h).

#include <AL/al.h>
#include <AL/alc.h>

#include "core/Node.h"

// Derives from Node virtually, like the other mix-ins, so that an OpenAL object
// holds one Node and stays deletable through a Node pointer.
class NodeOpenAL : public virtual Node {
public:
    static ALCdevice* device;
    static ALCcontext* context;
    static bool initialised;

    NodeOpenAL() { initOpenAL(); }

    // Opens the default device and makes a 44100 Hz context current with the
    // listener at the origin looking down -z. Results are not examined: with
    // no device the flag is still set and later OpenAL calls act on nothing.
    static void initOpenAL();
};
