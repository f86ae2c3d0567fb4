#pragma once
// Waits for a program's window to stand where and as large as it should. A
// program may show its window before it puts it in place, so what the first
// sighting of a window says of its place is not yet what the program shows.

#include <string>

#include <gtest/gtest.h>

#include "XWindows.h"
#include "Xvfb.h"

// Where a window's top-left corner stands on the screen, and its size.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// An engine program moves its window's top-left corner here once it is made:
// 10 pixels from the screen's left, 50 from its top.
constexpr int kEngineWindowX = 10;
constexpr int kEngineWindowY = 50;

// Waits while `program` runs, up to kProgramWaitBound, until the window
// titled `title` stands at `place`, and then sets `window` to it. A failure
// says where and how large the window was last seen, or that it was never
// seen, and whether the program ended first.
::testing::AssertionResult waitForWindowAt(ChildProcess& program, const std::string& display,
                                           const std::string& title, const WindowPlace& place, WindowInfo& window);
