#pragma once
// Whole-file text reading and the two existence helpers used by the
// configuration, shader sources, models and the scenario.

#include <string>

std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
bool createFileIfMissing(const std::string& path);
