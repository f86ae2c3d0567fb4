#pragma once
// How the run's level follows from the distance to the flag, and the wave
// that turns a level into running speed, animation pace and light.

// A triangle wave of period 20 between 1/11 (at 0 and 20) and 1 (at 10).
float levelWave(float c);

// 1 at 200 units from the flag up to 11 next to it (11 from 18.18 units
// on). Distances beyond 200 or down to 0 would leave that range, for which
// the run has no animations, so the result is held inside it.
int levelForDistance(float distance);
