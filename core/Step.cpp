/*
 * Fills the global frame record from the clock. A frame's delta is capped at the target duration,
 * so a long stall advances updates by one frame's worth only.
 */
#include "core/Step.h"

#include <cmath>

#include <GLFW/glfw3.h>

#include "core/Config.h"

Step frameStep;
double previousFrameTime = 0.0;
double currentDeltaTimeCorrection = 1.0;

double targetFrameDurationFor(double fps) {
    if (!std::isfinite(fps) || fps < 1.0) fps = 60.0;
    return 1.0 / fps;
}

void advanceStepTiming(double now) {
    double target = targetFrameDurationFor(Config::fps);
    double delta = now - previousFrameTime;
    double correction = delta / target;
    currentDeltaTimeCorrection = correction;
    // At 60 fps the target is about 0.0167 s. A 0.05 s frame gives a correction of 3, which is
    // clamped to 1 with delta set to the target, while a 0.008 s frame keeps 0.48.
    if (correction > 1.0) {
        correction = 1.0;
        delta = target;
        currentDeltaTimeCorrection = 1.0;
    }
    previousFrameTime = now;
    frameStep.reverse = delta < 0.0;
    frameStep.cycles += 1;
    frameStep.targetFrameDuration = target;
    frameStep.time = now;
    frameStep.deltaTimeCorrection = correction;
    frameStep.lastTimestamp = now;
    frameStep.deltaTime = delta;
}

void advanceStepTiming() { advanceStepTiming(glfwGetTime()); }
