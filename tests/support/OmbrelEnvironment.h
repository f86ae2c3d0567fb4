#pragma once
// The environment additions for running the game on a test's own X server:
// the display, OpenAL Soft's null backend, and Mesa's software driver kept
// loaded until the process ends.
//
// Mesa keeps some state of mipmap generation in the driver's own globals.
// glfwTerminate unloads the driver, after which that memory is unreachable
// and the leak check at exit reports it with no name to suppress it by. A
// driver that is preloaded is never unloaded, so its memory stays reachable.

#include <string>
#include <vector>

std::vector<std::string> ombrelEnvironment(const std::string& display);
