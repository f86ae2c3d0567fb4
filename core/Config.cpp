/*
 * Keeps the configuration in static members: load derives default sizes from the monitor, writes a
 * file with those defaults when none exists, then reads the file back. save serialises the current
 * values with JsonCpp's stream writer.
 */
#include "core/Config.h"

#include <cmath>
#include <fstream>

#include <GLFW/glfw3.h>
#include <json/json.h>

#include "core/FileUtils.h"
#include "core/JsonDocument.h"
#include "core/Log.h"

bool Config::fullscreen = false;
Config::Resolution Config::resolution;
double Config::fps = 0.0;

namespace {
// Used when there is no primary monitor to derive the defaults from; 0.9 of
// these sizes truncates to 1280 by 720.
constexpr int kFallbackMonitorWidth = 1423;
constexpr int kFallbackMonitorHeight = 801;

// The writer prints doubles with a decimal point ("60.0"); an integral fps is
// stored as an integer so the file reads "60".
Json::Value fpsValue(double fps) {
    double whole = 0.0;
    // Example: 60.0 leaves a remainder of 0 and is stored as the integer 60; 59.94, or a whole
    // value outside int range, stays a real.
    if (std::modf(fps, &whole) == 0.0 && whole >= -2147483648.0 && whole <= 2147483647.0) {
        return Json::Value(static_cast<Json::Int>(whole));
    }
    return Json::Value(fps);
}
}  // namespace

void Config::load(const std::string& path) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (mode == nullptr) {
        load(path, kFallbackMonitorWidth, kFallbackMonitorHeight);
    } else {
        load(path, mode->width, mode->height);
    }
}

void Config::load(const std::string& path, int monitorWidth, int monitorHeight) {
    // Example: a 1920 by 1080 monitor gives defaults of 1728 by 972.
    const auto defaultX = static_cast<std::uint32_t>(static_cast<double>(monitorWidth) * 0.9);
    const auto defaultY = static_cast<std::uint32_t>(static_cast<double>(monitorHeight) * 0.9);

    if (!fileExists(path)) {
        fullscreen = false;
        resolution = {defaultX, defaultY};
        fps = 60.0;
        save(path);
    }
    createFileIfMissing(path);

    Json::Value root;
    std::string errors;
    if (!parseJsonDocument(readFile(path), root, errors)) {
        logError("JSON parse failed: " + errors);
        // On a parse failure the fields keep their earlier values, which for a new file are the
        // defaults set above.
        return;
    }

    fullscreen = root.get("fullscreen", false).asBool();
    const Json::Value res = root.get("resolution", Json::Value());
    // A missing resolution is null and get returns the defaults; a negative side read by asInt
    // becomes a huge value after the unsigned cast.
    const int y = res.get("y", static_cast<Json::UInt>(defaultY)).asInt();
    const int x = res.get("x", static_cast<Json::UInt>(defaultX)).asInt();
    resolution = {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)};
    fps = root.get("fps", 60.0).asDouble();
}

void Config::save(const std::string& path) {
    Json::Value root(Json::objectValue);
    root["fullscreen"] = fullscreen;
    root["resolution"]["x"] = static_cast<Json::UInt>(resolution.x);
    root["resolution"]["y"] = static_cast<Json::UInt>(resolution.y);
    root["fps"] = fpsValue(fps);

    std::ofstream out(path);
    // An unopenable file writes nothing and reports no error.
    if (!out.is_open()) return;
    Json::StreamWriterBuilder builder;
    out << Json::writeString(builder, root);
}
