/*
 * Builds a streamed or a simple sound from the entry's file. On destruction it deletes the sound,
 * its source and the source's buffer, because releasing references leaves them alive.
 */
#include "content/AssetAudio.h"

#include "audio/OpenAL_Buffer.h"
#include "audio/OpenAL_Source.h"
#include "audio/OpenAL_SoundSimple.h"
#include "audio/OpenAL_SoundStream.h"

namespace {
const Asset::FileKind kAudioFiles{"NO_AUDIO", "assets/audio/", "assets/engine basics/SCENE.ogg",
                                  "Loaded audio without a src: SCENE substitution in effect."};
}

AssetAudio::AssetAudio(const Json::Value& json) : Asset(json) {
    const std::string path = filePath(json, kAudioFiles);
    const bool stream = json.get("stream", false).asBool();
    if (stream) {
        sound = new OpenAL_SoundStream(path.c_str());
    } else {
        sound = new OpenAL_SoundSimple(path.c_str());
    }
}

AssetAudio::~AssetAudio() {
    if (sound == nullptr) return;
    // Releasing never deletes a source or a buffer: the sound's owner does.
    OpenAL_Source* source = sound->source;
    OpenAL_Buffer* buffer = source != nullptr ? source->buffer : nullptr;
    delete sound;
    delete source;
    delete buffer;
}
