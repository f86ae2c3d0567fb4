#pragma once
// The engine's configuration: full-screen flag, window resolution and frames
// per second, read once at start-up from "data/config.json".

#include <cstdint>
#include <string>

class Config {
public:
    struct Resolution {
        std::uint32_t x = 0;
        std::uint32_t y = 0;
    };

    static bool fullscreen;
    static Resolution resolution;
    static double fps;

    // Fills the record from the file, writing it with defaults first when it is
    // missing. Defaults come from the primary monitor's current video mode.
    static void load(const std::string& path);
    // The same with the monitor size given; with no monitor the defaults are a
    // window of 1280 by 720.
    static void load(const std::string& path, int monitorWidth, int monitorHeight);
    static void save(const std::string& path);
};
