/*
 * Polls the display until the titled window stands at exactly the wanted place and size, giving up
 * early if the program ends. On failure it builds a message that gives both the wanted geometry
 * and the last geometry seen.
 */
#include "WindowWait.h"

#include <optional>

namespace {
std::string describe(int x, int y, int width, int height) {
    return "at (" + std::to_string(x) + ", " + std::to_string(y) + "), " + std::to_string(width) + " by " +
           std::to_string(height);
}
}  // namespace

::testing::AssertionResult waitForWindowAt(ChildProcess& program, const std::string& display,
                                           const std::string& title, const WindowPlace& place, WindowInfo& window) {
    // Keeps the last sighting across polls, so a later poll that finds no window does not erase
    // what the failure message reports.
    std::optional<WindowInfo> seen;
    const bool inPlace = waitWhileRunning(program, kProgramWaitBound, [&] {
        if (std::optional<WindowInfo> found = findWindow(display, title)) seen = found;
        return seen && seen->x == place.x && seen->y == place.y && seen->width == place.width &&
               seen->height == place.height;
    });
    if (inPlace) {
        window = *seen;
        return ::testing::AssertionSuccess();
    }
    const std::string wanted = "window titled " + title + " " + describe(place.x, place.y, place.width, place.height);
    ::testing::AssertionResult failure = ::testing::AssertionFailure() << whyNotSeen(program, wanted);
    if (seen) {
        failure << "; it was last seen " << describe(seen->x, seen->y, seen->width, seen->height);
    } else {
        failure << "; no window of that title was seen";
    }
    return failure;
}
