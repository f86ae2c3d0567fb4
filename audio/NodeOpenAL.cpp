/*
 * Holds the process-wide OpenAL device, context and initialised flag, and opens and closes them.
 * initOpenAL does its work only while the flag is clear, so every audio object can call it.
 * closeOpenAL tears down in reverse order and clears all three, so a later initOpenAL opens
 * everything again.
 */
#include "audio/NodeOpenAL.h"

#include "core/Engine.h"

ALCdevice* NodeOpenAL::device = nullptr;
ALCcontext* NodeOpenAL::context = nullptr;
bool NodeOpenAL::initialised = false;

void NodeOpenAL::initOpenAL() {
    if (initialised) return;
    device = alcOpenDevice(nullptr);
    const ALCint attributes[] = {ALC_FREQUENCY, 44100, 0};
    context = alcCreateContext(device, attributes);
    alcMakeContextCurrent(context);

    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    // The forward vector (0, 0, -1) comes first, then the up vector (0, 1, 0).
    const ALfloat orientation[] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    alListenerfv(AL_ORIENTATION, orientation);
    initialised = true;
}

void closeOpenAL() {
    if (!NodeOpenAL::initialised) return;
    // A context must not stay current once it is destroyed.
    alcMakeContextCurrent(nullptr);
    if (NodeOpenAL::context != nullptr) alcDestroyContext(NodeOpenAL::context);
    if (NodeOpenAL::device != nullptr) alcCloseDevice(NodeOpenAL::device);
    NodeOpenAL::context = nullptr;
    NodeOpenAL::device = nullptr;
    NodeOpenAL::initialised = false;
}
