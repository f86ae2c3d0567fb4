#pragma once
// The frame-timing record handed to every update. One global instance,
// frameStep, is refilled by advanceStepTiming at the start of each frame.

#include <cstdint>

#include "core/Node.h"

class Step : public Node {
public:
    double targetFrameDuration = 0.0;
    double time = 0.0;
    double deltaTimeCorrection = 0.0;
    double lastTimestamp = 0.0;
    double deltaTime = 0.0;
    std::uint64_t cycles = 0;
    bool reverse = false;
};

extern Step frameStep;
extern double previousFrameTime;
extern double currentDeltaTimeCorrection;

// Target frame duration for the configured frames per second. An fps that is
// zero, negative or not finite would stop the loop from ever running a frame
// again, so such a value counts as 60.
double targetFrameDurationFor(double fps);

// Fills frameStep from the clock reading `now` (seconds since GLFW started).
void advanceStepTiming(double now);
// Fills frameStep from GLFW's clock.
void advanceStepTiming();
