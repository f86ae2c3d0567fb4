/*
 * Reads the current viewport back from GL as RGBA bytes and saves them as a TGA under
 * data/screenshots, logging whether the write succeeded.
 */
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include <GL/glew.h>

#include "core/Game.h"
#include "core/Log.h"
#include "core/Tga.h"

namespace {
std::string screenshotPath(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0; the parts are not zero-padded, and the epoch
    // seconds tell apart shots from the same day.
    return "data/screenshots/" + std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) +
           "-" + std::to_string(local.tm_mday) + "_" + std::to_string(static_cast<std::int64_t>(now)) + ".tga";
}
}  // namespace

void Game::saveScreenshot() {
    std::string path = screenshotPath(std::time(nullptr));
    const int width = viewportWidth > 0 ? viewportWidth : 0;
    const int height = viewportHeight > 0 ? viewportHeight : 0;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (!pixels.empty()) {
        GLint packAlignment = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
        // Rows of 4-byte pixels need no padding at this alignment; the caller's alignment is
        // restored afterwards.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    }
    if (writeTgaFile(path, width, height, 4, pixels.data())) {
        logInfo("Screenshot \"" + path + "\" saved");
    } else {
        logError("Screenshot \"" + path + "\" not saved");
    }
}
