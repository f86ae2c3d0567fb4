#pragma once
// A sound asset, decoded when it is built and never played by the asset:
// streamed through queued buffers when "stream" is true, otherwise played
// from one buffer. The first sound opens the audio device.

#include "content/Asset.h"

class OpenAL_Sound;

class AssetAudio : public Asset {
public:
    // Owned, with its source and decoded buffer.
    OpenAL_Sound* sound = nullptr;

    explicit AssetAudio(const Json::Value& json);
    ~AssetAudio() override;

    AssetAudio(const AssetAudio&) = delete;
    AssetAudio& operator=(const AssetAudio&) = delete;
};
