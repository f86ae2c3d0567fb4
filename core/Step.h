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

// Target frame duration for the configured frames per second. Below 1 fps a
// frame lasts more than a second, and the window, polled only once a frame,
// stops answering (a tiny fps never runs a second frame); such an fps, and
// one that is not finite, counts as 60.
double targetFrameDurationFor(double fps);

// Fills frameStep from the clock reading `now` (seconds since GLFW started).
void advanceStepTiming(double now);
// Fills frameStep from GLFW's clock.
void advanceStepTiming();
