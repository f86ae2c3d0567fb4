#pragma once
// Gives the keys back to an engine program's window on a test's own X
// server. Under Xvfb the program's first event poll reports the focus lost
// and then gained, and after a gain only a click inside the window lets keys
// reach the program again. The engine reports each change of focus on its
// standard output; this clicks into the window once for each gain reported.

#include <string>
#include <utility>

#include "XWindows.h"
#include "Xvfb.h"

class FocusClicks {
public:
    // `output` is the file that receives the program's standard output.
    FocusClicks(const XvfbServer& server, std::string output) : server_(server), output_(std::move(output)) {}

    // Clicks into the window for each gain reported since the last call;
    // true when it clicked. `window` must say where the window stands now.
    bool update(const WindowInfo& window);

private:
    const XvfbServer& server_;
    std::string output_;
    int clicks_ = 0;
};
