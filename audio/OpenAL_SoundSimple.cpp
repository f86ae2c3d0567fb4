/*
 * Builds a source over a newly decoded buffer and, on each update, copies the source's sample
 * offset into currentSample.
 */
#include "audio/OpenAL_SoundSimple.h"

OpenAL_SoundSimple::OpenAL_SoundSimple(const char* path) : NodeResource(false) {
    source = new OpenAL_Source(new OpenAL_Buffer(path));
    currentSample = 0;
}

void OpenAL_SoundSimple::update(Step* step) {
    OpenAL_Sound::update(step);
    currentSample = isPlayingOrPaused(source->state) ? sampleOffset() : -1;
}
