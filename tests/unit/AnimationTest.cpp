/*
 * Unit tests for tweened animations, sprite-sheet frame animations and Rectangle's corners. Each
 * Animation case builds an animation over a local target and gives it tweens made with new. It
 * then runs fixed steps through run and compares the target after every update. The sprite-sheet
 * cases check the frame index over time, and the normalised frames and tweens that
 * pushFramesInRange makes.
 */
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "core/Animation.h"
#include "core/Rectangle.h"
#include "core/SpriteSheetAnimation.h"
#include "core/Step.h"

namespace {
Step stepOf(double deltaTime) {
    Step step;
    step.deltaTime = deltaTime;
    return step;
}

// Returns the target after each update, so one vector comparison checks a whole run.
std::vector<unsigned long> run(Animation<unsigned long>& animation, unsigned long& target, double deltaTime,
                               int updates) {
    Step step = stepOf(deltaTime);
    std::vector<unsigned long> seen;
    for (int i = 0; i < updates; ++i) {
        animation.update(&step);
        seen.push_back(target);
    }
    return seen;
}

struct Frame {
    float x, y, width, height;
};

std::vector<Frame> framesOf(const SpriteSheetAnimation& animation) {
    std::vector<Frame> result;
    for (const vesk::Rectangle& r : animation.frames) result.push_back({r.x, r.y, r.width, r.height});
    return result;
}
}  // namespace

// The tests hand animations tweens made with new and never free them; these asserts keep copies of
// such an animation from compiling.
static_assert(!std::is_copy_constructible_v<Animation<unsigned long>>);
static_assert(!std::is_copy_assignable_v<Animation<unsigned long>>);
static_assert(!std::is_copy_constructible_v<SpriteSheetAnimation>);
static_assert(!std::is_copy_assignable_v<SpriteSheetAnimation>);

// The rectangle's y counts upwards: with y 2 and height 4, the top corners sit at 6 and the bottom
// ones at 2.
TEST(Rectangle, CornersCountYUpwards) {
    vesk::Rectangle r(1.0f, 2.0f, 3.0f, 4.0f);
    const struct {
        vesk::Point point;
        float x, y;
    } corners[] = {
        {r.getTopLeft(), 1.0f, 6.0f},
        {r.getTopRight(), 4.0f, 6.0f},
        {r.getBottomLeft(), 1.0f, 2.0f},
        {r.getBottomRight(), 4.0f, 2.0f},
    };
    for (const auto& corner : corners) {
        EXPECT_EQ(corner.point.x, corner.x);
        EXPECT_EQ(corner.point.y, corner.y);
    }
}

TEST(Animation, LoopTypesStepTheTarget) {
    const struct {
        Animation<unsigned long>::LoopType loop;
        bool active;
        std::vector<unsigned long> expected;
    } cases[] = {
        // Reference value 2 plus half a tween, truncated, at the end.
        {Animation<unsigned long>::LOOP_WITH_OFFSET, true, {0, 1, 1, 2, 2}},
        {Animation<unsigned long>::LOOP, true, {0, 1, 0, 1, 0}},
        // Held at the end value once the single tween is over.
        {Animation<unsigned long>::CONSTANT, true, {0, 1, 1, 1, 1}},
        // Time never moves, so every update resets the target.
        {Animation<unsigned long>::LOOP_WITH_OFFSET, false, {0, 0, 0, 0, 0}},
    };
    // Each case takes a 1-second linear tween of +1 in steps of 0.5 s, so updates fall at 0.5,
    // 1.0, 1.5, 2.0 and 2.5 s, and unsigned truncation turns 0.5 into 0. LOOP restarts after 1 s,
    // so 1.5 s gives 0 again; LOOP_WITH_OFFSET adds the finished loops, so 1 + 0.5 truncates to 1.
    for (const auto& c : cases) {
        unsigned long target = 0;
        Animation<unsigned long> animation(&target);
        animation.loopType = c.loop;
        animation.active = c.active;
        animation.tweens.push_back(new Tween<unsigned long>(1.0f, 1, Easing::LINEAR));
        EXPECT_EQ(run(animation, target, 0.5, 5), c.expected) << "loop " << c.loop << " active " << c.active;
    }
}

TEST(Animation, ActiveAnimationWithoutTimeHoldsTheStartValue) {
    unsigned long target = 7;
    Animation<unsigned long> animation(&target);
    animation.active = true;
    animation.tweens.push_back(new Tween<unsigned long>(1.0f, 5, Easing::LINEAR));
    // 7 plus half of 5 is 9.5, truncated to 9; the later updates with zero and negative time must
    // give 7, the target's value at construction, not 9.
    run(animation, target, 0.5, 1);
    EXPECT_EQ(target, 9u);
    for (double dt : {0.0, -1.0}) {
        EXPECT_EQ(run(animation, target, dt, 1), std::vector<unsigned long>{7}) << dt;
    }
}

TEST(Animation, UndershootingCurveClampsAtZero) {
    unsigned long target = 0;
    Animation<unsigned long> animation(&target);
    animation.active = true;
    // Half way, ease-in back sits 8.77 below the start value.
    animation.tweens.push_back(new Tween<unsigned long>(1.0f, 100, Easing::EASE_IN_BACK));
    // An unsigned target cannot go below zero, so the expected value is 0 rather than a wrapped
    // large number.
    EXPECT_EQ(run(animation, target, 0.5, 1), std::vector<unsigned long>{0});
}

TEST(Animation, TweenEndsSumTheTweensAndRejectIndicesPastTheList) {
    unsigned long target = 10;
    Animation<unsigned long> animation(&target);
    animation.tweens.push_back(new Tween<unsigned long>(0.5f, 3, Easing::LINEAR));
    animation.tweens.push_back(new Tween<unsigned long>(0.25f, 4, Easing::EASE_OUT_QUAD));
    // End times add up: 0.5, then 0.5 + 0.25. End values start from the target's 10: 13, then 17.
    EXPECT_EQ(animation.getTweenEndTime(0), 0.5f);
    EXPECT_EQ(animation.getTweenEndTime(1), 0.75f);
    EXPECT_EQ(animation.getTweenEndValue(0), 13u);
    EXPECT_EQ(animation.getTweenEndValue(1), 17u);
    // 2 is the first index past the two tweens and 100 is far beyond; both must throw, and the
    // time getter must use the exact message.
    for (unsigned index : {2u, 100u}) {
        try {
            animation.getTweenEndTime(index);
            ADD_FAILURE() << "no exception for " << index;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), "index outside bounds of tween array");
        }
        EXPECT_THROW(animation.getTweenEndValue(index), std::exception);
    }
}

TEST(SpriteSheetAnimation, FramesAdvanceOncePerFrameTimeAndWrap) {
    const struct {
        float secondsPerFrame;
        std::vector<unsigned long> expected;
    } cases[] = {
        // A frame changes only when the time spent in it exceeds 0.25.
        {0.25f, {0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 0}},
        {0.0f, std::vector<unsigned long>(11, 0)},
        {-0.25f, std::vector<unsigned long>(11, 0)},
    };
    // Each update adds 0.1 s, and four frames of 0.25 s span 1 s, so the eleventh update, near 1.1
    // s, wraps back to frame 0. A zero or negative frame time must keep frame 0 throughout.
    for (const auto& c : cases) {
        SpriteSheetAnimation animation(c.secondsPerFrame);
        // Frames 0 to 3 of a 64 by 64 texture cut into 16 by 16 cells: the whole first row.
        animation.pushFramesInRange(0, 3, 16, 16, 64, 64);
        Step step = stepOf(0.1f);
        std::vector<unsigned long> seen;
        for (int i = 0; i < 11; ++i) {
            animation.update(&step);
            seen.push_back(animation.currentFrame);
        }
        EXPECT_EQ(seen, c.expected) << c.secondsPerFrame;
    }
}

TEST(SpriteSheetAnimation, PushFramesWalksTheGridRowByRow) {
    const struct {
        unsigned first, last;
        float frameWidth, frameHeight, textureWidth, textureHeight;
        std::vector<Frame> expected;
    } cases[] = {
        {0, 7, 16, 16, 64, 64,
         {{0, 0, .25f, .25f}, {.25f, 0, .25f, .25f}, {.5f, 0, .25f, .25f}, {.75f, 0, .25f, .25f},
          {0, .25f, .25f, .25f}, {.25f, .25f, .25f, .25f}, {.5f, .25f, .25f, .25f}, {.75f, .25f, .25f, .25f}}},
        {5, 6, 16, 16, 64, 64, {{.25f, .25f, .25f, .25f}, {.5f, .25f, .25f, .25f}}},
        // 2.5 cells a row: the third cell's centre (40) is not inside the width.
        {0, 2, 16, 16, 40, 16, {{0, 0, .4f, 1}, {.4f, 0, .4f, 1}, {0, 1, .4f, 1}}},
        // Nothing to walk.
        {3, 2, 16, 16, 64, 64, {}},
        {0, 3, 16, 16, 8, 64, {}},
        {0, 3, 0, 16, 64, 64, {}},
        {0, 3, 16, -16, 64, 64, {}},
        {0, 3, 16, 16, 64, 0, {}},
    };
    // Frame rectangles are normalised to the texture, so 16 / 64 = 0.25. Cells are numbered row by
    // row, four to a 64-wide row, so cell 5 is row 1, column 1, at (0.25, 0.25). In the 40-wide
    // texture, cell 2 starts the second row at y = 16 / 16 = 1.
    for (const auto& c : cases) {
        SpriteSheetAnimation animation(0.5f);
        animation.pushFramesInRange(c.first, c.last, c.frameWidth, c.frameHeight, c.textureWidth, c.textureHeight);
        std::vector<Frame> frames = framesOf(animation);
        ASSERT_EQ(frames.size(), c.expected.size()) << c.first << ".." << c.last;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_FLOAT_EQ(frames[i].x, c.expected[i].x) << i;
            EXPECT_FLOAT_EQ(frames[i].y, c.expected[i].y) << i;
            EXPECT_FLOAT_EQ(frames[i].width, c.expected[i].width) << i;
            EXPECT_FLOAT_EQ(frames[i].height, c.expected[i].height) << i;
        }
        // Every frame also gets one linear tween of the constructor's 0.5 s that adds 1 to the
        // frame index.
        ASSERT_EQ(animation.frameAnimation.tweens.size(), frames.size());
        for (const Tween<unsigned long>* tween : animation.frameAnimation.tweens) {
            EXPECT_EQ(tween->deltaTime, 0.5f);
            EXPECT_EQ(tween->deltaValue, 1u);
            EXPECT_EQ(tween->interpolation, Easing::LINEAR);
        }
    }
}
