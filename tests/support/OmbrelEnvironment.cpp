#include "OmbrelEnvironment.h"

#include <cstdlib>
#include <filesystem>

namespace {
const char* const kSoftwareDriver = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";
}

std::vector<std::string> ombrelEnvironment(const std::string& display) {
    std::vector<std::string> environment{"DISPLAY=" + display, "ALSOFT_DRIVERS=null"};
    if (std::filesystem::exists(kSoftwareDriver)) {
        environment.push_back(std::string("LD_PRELOAD=") + kSoftwareDriver);
        // The sanitizer runtime then no longer comes first among the
        // libraries, which it accepts only when told to.
        const char* inherited = std::getenv("ASAN_OPTIONS");
        std::string options = inherited != nullptr ? inherited : "";
        environment.push_back("ASAN_OPTIONS=" + options + (options.empty() ? "" : ":") + "verify_asan_link_order=0");
    }
    return environment;
}
