/*
 * Checks advanceStepTiming, which turns each timestamp into the global frameStep: deltaTime is the
 * gap since the previous call, capped at one target frame, a shorter gap scales
 * deltaTimeCorrection, and a backward clock sets reverse. The target comes from Config::fps
 * through targetFrameDurationFor. SetUp resets the globals, since each call builds on the previous
 * one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "core/Config.h"
#include "core/Step.h"

namespace {
class StepTiming : public ::testing::Test {
protected:
    void SetUp() override {
        frameStep = Step();
        previousFrameTime = 0.0;
        currentDeltaTimeCorrection = 1.0;
        Config::fps = 60.0;
    }
};
}  // namespace

TEST_F(StepTiming, FirstFrameAfterLongStartUpIsCappedToOneTarget) {
    // previousFrameTime starts at 0, so the first gap is the whole 2 s of start-up, capped to
    // 1/60.
    advanceStepTiming(2.0);
    EXPECT_DOUBLE_EQ(frameStep.deltaTime, 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(frameStep.deltaTimeCorrection, 1.0);
    EXPECT_DOUBLE_EQ(frameStep.targetFrameDuration, 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(frameStep.time, 2.0);
    EXPECT_DOUBLE_EQ(frameStep.lastTimestamp, 2.0);
    EXPECT_EQ(frameStep.cycles, 1u);
    EXPECT_FALSE(frameStep.reverse);
    EXPECT_DOUBLE_EQ(currentDeltaTimeCorrection, 1.0);
}

TEST_F(StepTiming, IntervalsAreCappedOrScaled) {
    struct Case {
        double interval, deltaTime, correction;
    };
    // Worked: 0.05 s exceeds 1/60 and is capped with correction 1; 0.01 s is kept and gives
    // correction 0.01 × 60 = 0.6; exactly 1/60 gives 1. The first call plus three cases make four
    // cycles.
    const Case cases[] = {{0.05, 1.0 / 60.0, 1.0}, {0.01, 0.01, 0.6}, {1.0 / 60.0, 1.0 / 60.0, 1.0}};
    double now = 10.0;
    advanceStepTiming(now);
    for (const Case& c : cases) {
        now += c.interval;
        advanceStepTiming(now);
        EXPECT_NEAR(frameStep.deltaTime, c.deltaTime, 1e-12) << c.interval;
        EXPECT_NEAR(frameStep.deltaTimeCorrection, c.correction, 1e-9) << c.interval;
        EXPECT_NEAR(currentDeltaTimeCorrection, c.correction, 1e-9) << c.interval;
    }
    EXPECT_EQ(frameStep.cycles, 4u);
}

TEST_F(StepTiming, ClockGoingBackwardsSetsReverse) {
    advanceStepTiming(5.0);
    advanceStepTiming(4.99);
    EXPECT_TRUE(frameStep.reverse);
    // The negative gap is not clamped to zero.
    EXPECT_LT(frameStep.deltaTime, 0.0);
}

// A frame longer than a second leaves the window unpolled for that long; such
// an fps counts as 60 like one that is zero, negative or not finite. The
// configured value itself is left as it was read.
TEST_F(StepTiming, FpsBelowOneOrNotFiniteCountsAsSixty) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double fps, target;
    } cases[] = {
        {0.0, 1.0 / 60.0},
        {-30.0, 1.0 / 60.0},
        {std::numeric_limits<double>::quiet_NaN(), 1.0 / 60.0},
        {inf, 1.0 / 60.0},
        {-inf, 1.0 / 60.0},
        {1e-300, 1.0 / 60.0},
        {0.5, 1.0 / 60.0},
        {std::nextafter(1.0, 0.0), 1.0 / 60.0},
        {1.0, 1.0},
        {std::nextafter(1.0, 2.0), 1.0 / std::nextafter(1.0, 2.0)},
        {30.0, 1.0 / 30.0},
        {240.0, 1.0 / 240.0},
    };
    double now = 1.0;
    for (const auto& c : cases) {
        Config::fps = c.fps;
        advanceStepTiming(now);
        EXPECT_EQ(frameStep.targetFrameDuration, c.target) << c.fps;
        EXPECT_EQ(targetFrameDurationFor(c.fps), c.target) << c.fps;
        // memcmp compares bytes, so a NaN fps also counts as left unchanged, which == would
        // reject.
        EXPECT_EQ(std::memcmp(&Config::fps, &c.fps, sizeof c.fps), 0) << c.fps;
        now += 1.0;
    }
}
