/*
 * Streams a decoded file in chunks of samplesPerChunk values through four OpenAL buffers queued on
 * the source. play fills and queues the ring from nextChunk. update unqueues each processed
 * buffer, uploads the next chunk into it and requeues it, and wraps nextChunk to 0 when looping.
 * stop unqueues everything and rewinds. currentSample counts the values of chunks already played,
 * and getCurrentSample adds the source's offset within the current chunk.
 */
#include "audio/OpenAL_SoundStream.h"

#include <algorithm>

OpenAL_SoundStream::OpenAL_SoundStream(const char* path) : NodeResource(false) {
    source = new OpenAL_Source(nullptr);
    alGenBuffers(bufferCount, streamBuffers);
    source->buffer = new OpenAL_Buffer(path);
    source->buffer->referenceCount += 1;
    // Integer division: 10000 values give chunkCount 2, so chunks 0 and 1 hold 4410 values each
    // and chunk 2 holds the last 1180. 8820 values give an empty chunk 2.
    chunkCount = static_cast<std::uint32_t>(source->buffer->sampleCount / samplesPerChunk);
}

OpenAL_SoundStream::~OpenAL_SoundStream() {
    stop();
    alDeleteBuffers(bufferCount, streamBuffers);
}

int OpenAL_SoundStream::bufferNextChunk(ALuint buffer) {
    const OpenAL_Buffer* data = source->buffer;
    const std::uint32_t n = nextChunk;
    // Chunks 0 to chunkCount are served, so one pass over the data uploads chunkCount + 1 buffers.
    // An empty last chunk is uploaded with null data and size 0.
    if (n > chunkCount) return 0;
    const std::int64_t start = static_cast<std::int64_t>(n) * samplesPerChunk;
    const std::int64_t size = n < chunkCount ? samplesPerChunk : data->sampleCount - start;
    const std::int16_t* values = size > 0 ? data->samples.data() + start : nullptr;
    // The size is in bytes, two per 16-bit value.
    alBufferData(buffer, data->format, values, static_cast<ALsizei>(size * 2), data->sampleRate);
    nextChunk = n + 1;
    return 1;
}

void OpenAL_SoundStream::fillAndQueue() {
    ALsizei filled = 0;
    while (filled < bufferCount && bufferNextChunk(streamBuffers[filled]) != 0) ++filled;
    // The buffers are queued in fill order, which is chunk order. Fewer than four are queued when
    // the data runs out first.
    if (filled > 0) alSourceQueueBuffers(source->sourceId, filled, streamBuffers);
}

void OpenAL_SoundStream::play(bool loop) {
    if (source->state == AL_PAUSED) {
        ALint queued = 0;
        alGetSourcei(source->sourceId, AL_BUFFERS_QUEUED, &queued);
        // A pause that left buffers queued resumes where it stopped; only an empty queue is
        // refilled, from nextChunk.
        if (queued <= 0) fillAndQueue();
    } else {
        // stop rewinds nextChunk to 0 and empties the queue, so a fresh play starts at the first
        // chunk.
        stop();
        fillAndQueue();
    }
    // The OpenAL source never loops a stream: update() wraps the data itself.
    source->looping = false;
    alSourcei(source->sourceId, AL_LOOPING, 0);
    alSourcePlay(source->sourceId);
    source->state = AL_PLAYING;
    // update reads this flag when the data runs out, to decide whether to wrap to chunk 0.
    source->looping = loop;
    streaming = true;
}

void OpenAL_SoundStream::pause() {
    if (source->state != AL_PLAYING) return;
    alSourcePause(source->sourceId);
    source->looping = false;
    source->state = AL_PAUSED;
    streaming = false;
}

void OpenAL_SoundStream::stop() {
    alSourceStop(source->sourceId);
    source->looping = false;
    source->state = AL_STOPPED;
    ALint queued = 0;
    alGetSourcei(source->sourceId, AL_BUFFERS_QUEUED, &queued);
    // The unqueued array holds four entries; the clamp keeps the count between 0 and bufferCount.
    queued = std::clamp<ALint>(queued, 0, bufferCount);
    ALuint unqueued[4] = {0, 0, 0, 0};
    if (queued > 0) alSourceUnqueueBuffers(source->sourceId, queued, unqueued);
    nextChunk = 0;
    currentSample = 0;
    streaming = false;
}

void OpenAL_SoundStream::update(Step* step) {
    OpenAL_Sound::update(step);
    // A paused stream keeps its finished buffers queued: refilling them now
    // would leave them out of the queue (pausing clears streaming) and lose
    // their chunks when play resumes.
    if (source->state != AL_PAUSED) {
        ALint processed = 0;
        alGetSourcei(source->sourceId, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed; ++i) {
            currentSample += samplesPerChunk;
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source->sourceId, 1, &buffer);
            int filled = bufferNextChunk(buffer);
            // The data is used up, so the position rewinds. A looping stream uploads chunk 0 into
            // this buffer at once; otherwise streaming stops.
            if (filled == 0) {
                nextChunk = 0;
                currentSample = 0;
                if (source->looping) {
                    filled = bufferNextChunk(buffer);
                } else {
                    streaming = false;
                }
            }
            // Once streaming is cleared, the buffer stays out of the queue while the chunks still
            // queued play out.
            if (streaming) alSourceQueueBuffers(source->sourceId, filled, &buffer);
        }
    }
    // Restarts a source whose queue ran dry before this update; the state is the one just
    // refreshed by OpenAL_Sound::update.
    if (streaming && source->state != AL_PLAYING) alSourcePlay(source->sourceId);
}

int OpenAL_SoundStream::getCurrentSample() {
    // OpenAL counts frames; a stereo stream's position counts two values each.
    const std::int64_t valuesPerFrame = source->buffer->format == AL_FORMAT_STEREO16 ? 2 : 1;
    const ALint offset = isPlayingOrPaused(source->state) ? sampleOffset() : -1;
    std::int64_t position;
    if (offset != -1) {
        // For example, currentSample 8820 in stereo with an offset of 100 frames gives 8820 + 200
        // = 9020.
        position = currentSample + offset * valuesPerFrame;
    } else {
        // When not playing, a positive count is kept and 0 becomes -1.
        position = currentSample > 0 ? currentSample : currentSample - 1;
    }
    // Capped at the last value, so an empty buffer (sampleCount 0) always gives -1.
    return static_cast<int>(std::min<std::int64_t>(position, source->buffer->sampleCount - 1));
}
