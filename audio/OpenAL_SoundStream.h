#pragma once
// A sound that decodes its whole file into memory but feeds it to its source
// through a ring of four small OpenAL buffers, refilled by update(), and does
// its own looping. It must be updated at least once per four chunks of
// playing time, or it falls silent once the queued chunks have played.

#include <cstdint>

#include "audio/OpenAL_Sound.h"

class OpenAL_SoundStream : public OpenAL_Sound {
public:
    std::int32_t bufferCount = 4;
    // 16-bit values per chunk: 0.1 s of mono sound at 44100 Hz.
    std::int32_t samplesPerChunk = 4410;
    ALuint streamBuffers[4] = {0, 0, 0, 0};
    // Index of the next chunk to upload.
    std::uint32_t nextChunk = 0;
    // Number of full chunks; the data has one more, short or empty, chunk.
    std::uint32_t chunkCount = 0;
    bool streaming = false;

    // The decoded file is kept as the source's buffer (one reference) but is
    // never attached to the OpenAL source: it only stores the samples.
    explicit OpenAL_SoundStream(const char* path);
    ~OpenAL_SoundStream() override;

    // Position in 16-bit values of the interleaved data (for a stereo file
    // two per frame), at most sampleCount - 1; -1 before any chunk finished
    // while not playing.
    int getCurrentSample() override;
    // Restarts from the beginning, except that a paused stream resumes.
    void play(bool loop = false) override;
    // Only a playing stream pauses.
    void pause() override;
    // Stops and rewinds, taking every buffer out of the queue.
    void stop() override;
    // Uploads the next chunk into the given buffer; 0 once the data is used up.
    virtual int bufferNextChunk(ALuint buffer);

    // Requeues finished buffers with the next chunks, wrapping to the start
    // when looping, and restarts a source whose queue ran dry.
    void update(Step* step) override;

private:
    void fillAndQueue();
};
