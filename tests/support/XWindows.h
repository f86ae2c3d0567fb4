#pragma once
// Looks at top-level windows of an X display and sends them what a window
// manager would: used by end-to-end tests to find the game's window, read its
// geometry and ask it to close.

#include <optional>
#include <string>

struct WindowInfo {
    unsigned long id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The first viewable window whose name is `title`, if any.
std::optional<WindowInfo> findWindow(const std::string& display, const std::string& title);

// Sends WM_DELETE_WINDOW through WM_PROTOCOLS, as a window manager's close does.
bool requestClose(const std::string& display, unsigned long window);
