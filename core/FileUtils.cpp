/*
 * Thin wrappers over standard file streams. When a file cannot be opened, readFile logs the
 * failure and returns an empty string, so an empty result does not tell a missing file from an
 * empty one.
 */
#include "core/FileUtils.h"

#include <fstream>
#include <sstream>

#include "core/Log.h"

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    if (!in.is_open()) {
        logError("File \"" + path + "\" could not be opened for reading.");
        return "";
    }
    logInfo("File \"" + path + "\" opened for reading.");
    std::stringstream buffer;
    buffer << in.rdbuf();
    in.close();
    logInfo("File \"" + path + "\" read.");
    return buffer.str();
}

bool fileExists(const std::string& path) {
    std::ifstream in(path);
    // Exists here means openable for reading, so an existing but unreadable file counts as
    // missing.
    return in.good();
}

bool createFileIfMissing(const std::string& path) {
    if (fileExists(path)) return true;
    // Opening an ofstream creates an empty file, which is closed when out leaves scope.
    std::ofstream out(path);
    if (!out.is_open()) {
        logError("File \"" + path + "\" could not be created.");
        return false;
    }
    return true;
}
