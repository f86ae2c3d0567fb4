/*
 * Two stateless functions: levelWave(12) gives (21 − 12)/11 = 9/11, and levelForDistance(100)
 * truncates 6.5 to level 6.
 */
#include "game/LevelCurve.h"

#include <algorithm>
#include <cmath>

float levelWave(float c) {
    const float m = static_cast<float>(std::fmod(static_cast<double>(c), 20.0));
    if (m >= 0.0f && m < 10.0f) return (m + 1.0f) / 11.0f;
    return (21.0f - m) / 11.0f;
}

int levelForDistance(float distance) {
    const int level = static_cast<int>(11.0f - (distance / 200.0f) * 11.0f + 1.0f);
    return std::clamp(level, 1, 11);
}
