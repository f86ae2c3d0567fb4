/*
 * Creates one OpenAL source with fixed settings. Given a buffer, it attaches it and takes a
 * reference, which the destructor releases. update is the only place that reads the cached state
 * back from OpenAL; the sound classes set it directly after their commands.
 */
#include "audio/OpenAL_Source.h"

OpenAL_Source::OpenAL_Source(OpenAL_Buffer* buffer) : NodeResource(false), buffer(buffer) {
    // The NodeOpenAL base has already called initOpenAL, so this call returns at the flag check.
    initOpenAL();
    alGenSources(1, &sourceId);
    alSourcei(sourceId, AL_LOOPING, 0);
    alSourcef(sourceId, AL_PITCH, 1.0f);
    alSourcef(sourceId, AL_GAIN, 1.0f);
    // Doppler factor and velocity belong to the whole context, and every new source resets them.
    alDopplerFactor(1.0f);
    alDopplerVelocity(1.0f);
    alSource3f(sourceId, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(sourceId, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSourcef(sourceId, AL_ROLLOFF_FACTOR, 1.0f);
    const ALfloat direction[] = {1.0f, 0.0f, 0.0f};
    alSourcefv(sourceId, AL_DIRECTION, direction);
    // positional still holds its initial false here, so every source starts listener-relative.
    alSourcei(sourceId, AL_SOURCE_RELATIVE, positional ? 0 : 1);
    if (buffer != nullptr) {
        alSourcei(sourceId, AL_BUFFER, static_cast<ALint>(buffer->bufferId));
        buffer->referenceCount += 1;
    }
}

OpenAL_Source::~OpenAL_Source() {
    alDeleteSources(1, &sourceId);
    if (buffer != nullptr) buffer->release();
}

void OpenAL_Source::update(Step*) {
    // Without a device the query writes nothing: nothing is playing then.
    ALint queried = AL_STOPPED;
    alGetSourcei(sourceId, AL_SOURCE_STATE, &queried);
    state = queried;
}
