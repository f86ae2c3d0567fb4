#pragma once
// Looks at top-level windows of an X display and sends them what a window
// manager would: used by end-to-end tests to find a program's window, read
// its geometry and its pixels, and ask it to close.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct WindowInfo {
    unsigned long id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// What the X server shows of a window: rows from the top, three bytes (red,
// green, blue) per pixel.
struct WindowPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // The pixel x from the left, y from the top; nothing outside the picture.
    std::optional<Rgb> at(int x, int y) const;
};

// The first viewable window whose name is `title`, if any.
std::optional<WindowInfo> findWindow(const std::string& display, const std::string& title);

// The window's pixels, or nothing when the window is gone, not viewable or
// not wholly on the screen.
std::optional<WindowPicture> readWindowPicture(const std::string& display, unsigned long window);

// Sends WM_DELETE_WINDOW through WM_PROTOCOLS, as a window manager's close does.
bool requestClose(const std::string& display, unsigned long window);
