/*
 * Checks levelWave and levelForDistance. The cases show levelWave rising in steps of 1/11, from
 * 1/11 at 0 to 1 at 10, falling back to 1/11 at 20 and repeating after that. levelForDistance
 * gives level 1 far from the flag and 11 close to it, held within that range.
 */
#include <gtest/gtest.h>

#include "game/LevelCurve.h"

TEST(LevelCurve, WaveRisesFromOneEleventhToOneAndFallsBackOverTwenty) {
    struct Case {
        float c;
        float wave;
    };
    for (const Case& c : {Case{0.0f, 1.0f / 11.0f}, Case{2.0f, 3.0f / 11.0f}, Case{9.0f, 10.0f / 11.0f},
                          Case{10.0f, 1.0f}, Case{12.0f, 9.0f / 11.0f}, Case{20.0f, 1.0f / 11.0f},
                          Case{22.0f, 3.0f / 11.0f}}) {
        EXPECT_FLOAT_EQ(levelWave(c.c), c.wave) << c.c;
    }
}

TEST(LevelCurve, LevelGrowsFromOneAtTheStartToElevenNextToTheFlag) {
    struct Case {
        float distance;
        int level;
    };
    // 182 and 181 sit on either side of the step from level 1 to 2, and 37 and 36 on either side
    // of the step from 9 to 10.
    for (const Case& c : {Case{200.0f, 1}, Case{182.0f, 1}, Case{181.0f, 2}, Case{100.0f, 6}, Case{37.0f, 9},
                          Case{36.0f, 10}, Case{18.0f, 11}, Case{16.0f, 11}}) {
        EXPECT_EQ(levelForDistance(c.distance), c.level) << c.distance;
    }
}

// Behind the start the formula gives 0 and at the flag's centre 12; the run
// has animations only for 1 to 11.
TEST(LevelCurve, LevelStaysWithinOneToEleven) {
    // Just beyond 200 the formula would fall below 1, and the result is held at 1.
    EXPECT_EQ(levelForDistance(200.01f), 1);
    EXPECT_EQ(levelForDistance(400.0f), 1);
    EXPECT_EQ(levelForDistance(0.0f), 11);
}
