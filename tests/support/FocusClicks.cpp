/*
 * Rereads the program's whole output file on each call and counts the lines that end in the
 * focus-gained marker, so clicks_ alone records which gains have already had their click.
 */
#include "FocusClicks.h"

#include <sstream>

#include "TempDir.h"

bool FocusClicks::update(const WindowInfo& window) {
    const std::string gained = " focused: 1";
    std::istringstream output(readWholeFile(output_));
    int gains = 0;
    for (std::string line; std::getline(output, line);) {
        if (line.size() >= gained.size() && line.compare(line.size() - gained.size(), gained.size(), gained) == 0) {
            ++gains;
        }
    }
    // Taken before the loop, because the loop raises clicks_ to gains.
    const bool clicking = clicks_ < gains;
    for (; clicks_ < gains; ++clicks_) server_.click(window.x + window.width / 2, window.y + window.height / 4);
    return clicking;
}
