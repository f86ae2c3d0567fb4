/*
 * Drives the owned source through OpenAL and copies each command into the source's cached state
 * and loop flag, so getCurrentSample sees the new state before the next update reads OpenAL back.
 * Every method dereferences source, so the subclass constructor must have set it.
 */
#include "audio/OpenAL_Sound.h"

#include <glm/vec3.hpp>

OpenAL_Sound::OpenAL_Sound() : NodeResource(false) {}

OpenAL_Sound::~OpenAL_Sound() {
    if (source != nullptr) source->release();
}

ALint OpenAL_Sound::sampleOffset() const {
    ALint offset = -1;
    alGetSourcei(source->sourceId, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

int OpenAL_Sound::getCurrentSample() {
    if (!isPlayingOrPaused(source->state)) return -1;
    return sampleOffset();
}

void OpenAL_Sound::play(bool loop) {
    source->looping = loop;
    alSourcei(source->sourceId, AL_LOOPING, loop ? 1 : 0);
    alSourcePlay(source->sourceId);
    source->state = AL_PLAYING;
}

void OpenAL_Sound::pause() {
    alSourcePause(source->sourceId);
    // Pausing or stopping clears the loop request; the next play sets it again.
    source->looping = false;
    source->state = AL_PAUSED;
}

void OpenAL_Sound::stop() {
    alSourceStop(source->sourceId);
    source->looping = false;
    source->state = AL_STOPPED;
}

void OpenAL_Sound::update(Step* step) {
    source->update(step);
    if (source->positional) {
        glm::vec3 position = getWorldPos(0);
        alSource3f(source->sourceId, AL_POSITION, position.x, position.y, position.z);
    }
}
