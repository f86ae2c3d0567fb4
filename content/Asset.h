#pragma once
// A named definition of one engine resource from the scenario's "assets":
// each kind creates its resource in its constructor and owns it. An entry
// without "src" falls back on the kind's placeholder under
// "assets/engine basics/", with a warning entry.

#include <string>

#include <json/value.h>

#include "core/NodeContent.h"

class Asset : public NodeContent {
public:
    std::string id;

    // Where a kind's files live and what stands in when "src" is missing.
    struct FileKind {
        // The default of "src"; met exactly, it selects the placeholder.
        const char* marker;
        // Put in front of "src".
        const char* folder;
        const char* placeholder;
        // The warning entry made when the placeholder is taken.
        const char* warning;
    };

protected:
    explicit Asset(const Json::Value& json);

    // The path of the entry's file: the kind's folder followed by "src", or
    // the placeholder (and its warning entry) when "src" is the marker.
    static std::string filePath(const Json::Value& json, const FileKind& kind);
};

// Builds the asset of the kind the entry's "type" names ("texture",
// "textureSampler", "audio" or "font"); the caller owns it. Any other type
// raises std::runtime_error("invalid asset type").
Asset* createAsset(const Json::Value& json);
