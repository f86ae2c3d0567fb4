#pragma once

#include <chrono>
#include <thread>

template <typename Probe>
bool waitUntil(double timeoutSeconds, Probe probe) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (probe()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return probe();
}

template <typename Probe>
bool waitWhileRunning(ChildProcess& program, double timeoutSeconds, Probe probe) {
    bool held = false;
    waitUntil(timeoutSeconds, [&] {
        if (!program.stillRunning()) return true;
        held = probe();
        return held;
    });
    return held;
}
