#pragma once
// Installs an in-memory log sink for the lifetime of the object and restores
// the silent log afterwards.

#include <string>
#include <utility>
#include <vector>

#include "core/Log.h"

class LogCapture {
public:
    std::vector<std::pair<LogLevel, std::string>> entries;

    LogCapture() {
        setLogSink([this](LogLevel level, const std::string& text) { entries.emplace_back(level, text); });
    }
    ~LogCapture() { setLogSink({}); }

    bool has(LogLevel level, const std::string& text) const {
        for (const auto& entry : entries) {
            if (entry.first == level && entry.second == text) return true;
        }
        return false;
    }
    int count(LogLevel level) const {
        int n = 0;
        for (const auto& entry : entries) n += entry.first == level ? 1 : 0;
        return n;
    }
};
