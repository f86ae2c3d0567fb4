/*
 * Checks evaluateEasing against a table of expected values for every curve, then spot-checks two
 * curves at half time, exact endpoints for the curves that special-case them, and the result for
 * curve numbers outside the list. Each call passes the curve, the elapsed time t, the start value
 * b, the change c and the duration d, in that order. A curve runs from b at t = 0 to b + c at t =
 * d.
 */
#include <array>

#include <gtest/gtest.h>

#include "core/Easing.h"

namespace {
// Every curve for start 10, change 100 and duration 2, at t = 0, 0.5, 1, 1.5
// and 2; worked out in double precision from the published equations.
struct CurveRow {
    // The curve under test; its row is checked at the five times in the test's times array.
    Easing::Type type;
    // Expected results, in the same order as those times; for LINEAR at t = 0.5 this is 10 + 100 *
    // 0.5 / 2 = 35.
    std::array<float, 5> values;
};

// Some rows leave the range [10, 110], such as EASE_IN_BACK dipping to 1.23 and EASE_OUT_ELASTIC
// rising to 111.56, so results are compared as computed and never clamped.
const CurveRow kCurves[] = {
    {Easing::LINEAR, {10.00000f, 35.00000f, 60.00000f, 85.00000f, 110.00000f}},
    {Easing::EASE_IN_QUAD, {10.00000f, 16.25000f, 35.00000f, 66.25000f, 110.00000f}},
    {Easing::EASE_OUT_QUAD, {10.00000f, 53.75000f, 85.00000f, 103.75000f, 110.00000f}},
    {Easing::EASE_IN_OUT_QUAD, {10.00000f, 22.50000f, 60.00000f, 97.50000f, 110.00000f}},
    {Easing::EASE_IN_CUBIC, {10.00000f, 11.56250f, 22.50000f, 52.18750f, 110.00000f}},
    {Easing::EASE_OUT_CUBIC, {10.00000f, 67.81250f, 97.50000f, 108.43750f, 110.00000f}},
    {Easing::EASE_IN_OUT_CUBIC, {10.00000f, 16.25000f, 60.00000f, 103.75000f, 110.00000f}},
    {Easing::EASE_IN_QUART, {10.00000f, 10.39062f, 16.25000f, 41.64062f, 110.00000f}},
    {Easing::EASE_OUT_QUART, {10.00000f, 78.35938f, 103.75000f, 109.60938f, 110.00000f}},
    {Easing::EASE_IN_OUT_QUART, {10.00000f, 13.12500f, 60.00000f, 106.87500f, 110.00000f}},
    {Easing::EASE_IN_QUINT, {10.00000f, 10.09766f, 13.12500f, 33.73047f, 110.00000f}},
    {Easing::EASE_OUT_QUINT, {10.00000f, 86.26953f, 106.87500f, 109.90234f, 110.00000f}},
    {Easing::EASE_IN_OUT_QUINT, {10.00000f, 11.56250f, 60.00000f, 108.43750f, 110.00000f}},
    {Easing::EASE_IN_SINE, {10.00000f, 17.61204f, 39.28931f, 71.73163f, 109.99997f}},
    {Easing::EASE_OUT_SINE, {10.00000f, 48.26834f, 80.71067f, 102.38794f, 110.00000f}},
    {Easing::EASE_IN_OUT_SINE, {10.00000f, 24.64466f, 59.99998f, 95.35532f, 110.00000f}},
    {Easing::EASE_IN_EXPO, {10.00000f, 10.55243f, 13.12500f, 27.67767f, 110.00000f}},
    {Easing::EASE_OUT_EXPO, {10.00000f, 92.32233f, 106.87500f, 109.44757f, 110.00000f}},
    {Easing::EASE_IN_OUT_EXPO, {10.00000f, 11.56250f, 60.00000f, 108.43750f, 110.00000f}},
    {Easing::EASE_IN_CIRC, {10.00000f, 13.17542f, 23.39746f, 43.85622f, 110.00000f}},
    {Easing::EASE_OUT_CIRC, {10.00000f, 76.14378f, 96.60254f, 106.82458f, 110.00000f}},
    {Easing::EASE_IN_OUT_CIRC, {10.00000f, 16.69873f, 60.00000f, 103.30127f, 110.00000f}},
    {Easing::EASE_IN_ELASTIC, {10.00000f, 9.44757f, 8.43749f, 18.83881f, 110.00000f}},
    {Easing::EASE_OUT_ELASTIC, {10.00000f, 101.16118f, 111.56251f, 110.55243f, 110.00000f}},
    {Easing::EASE_IN_OUT_ELASTIC, {10.00000f, 11.19695f, 60.00000f, 108.80305f, 110.00000f}},
    {Easing::EASE_IN_BOUNCE, {10.00000f, 12.73438f, 33.43750f, 62.73438f, 110.00000f}},
    {Easing::EASE_OUT_BOUNCE, {10.00000f, 57.26562f, 86.56250f, 107.26562f, 110.00000f}},
    {Easing::EASE_IN_OUT_BOUNCE, {10.00000f, 21.71875f, 60.00000f, 98.28125f, 110.00000f}},
    {Easing::EASE_IN_BACK, {10.00000f, 3.58634f, 1.23025f, 28.25903f, 110.00000f}},
    {Easing::EASE_OUT_BACK, {10.00000f, 91.74097f, 118.76975f, 116.41366f, 110.00000f}},
    {Easing::EASE_IN_OUT_BACK, {10.00000f, 0.03182f, 60.00000f, 119.96818f, 110.00000f}},
};
}  // namespace

TEST(Easing, EveryCurveMatchesThePublishedEquations) {
    const float times[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
    // Pins the table to 31 rows, so a curve dropped from or added to it without updating this
    // count fails here before any value is compared.
    ASSERT_EQ(std::size(kCurves), 31u);
    for (const CurveRow& row : kCurves) {
        for (std::size_t i = 0; i < row.values.size(); ++i) {
            // The 2e-3 tolerance absorbs the gap between these double-precision values and float
            // arithmetic, for example EASE_IN_SINE ending at 109.99997 instead of 110.
            EXPECT_NEAR(evaluateEasing(row.type, times[i], 10.0f, 100.0f, 2.0f), row.values[i], 2e-3f)
                << "curve " << row.type << " at t = " << times[i];
        }
    }
}

TEST(Easing, BackAndBounceAtHalfTime) {
    // b + c * 0.25 * (2.70158 * 0.5 - 1.70158): the back curve dips below b.
    EXPECT_NEAR(evaluateEasing(Easing::EASE_IN_BACK, 1.0f, 0.0f, 1.0f, 2.0f), -0.0876975f, 1e-6f);
    // b + c * (7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75)
    EXPECT_NEAR(evaluateEasing(Easing::EASE_OUT_BOUNCE, 1.0f, 0.0f, 1.0f, 2.0f), 0.765625f, 1e-6f);
}

TEST(Easing, EndpointsAreExactWhereTheCurvesSpecialCaseThem) {
    const Easing::Type types[] = {Easing::EASE_IN_EXPO, Easing::EASE_OUT_EXPO, Easing::EASE_IN_OUT_EXPO,
                                  Easing::EASE_IN_ELASTIC, Easing::EASE_OUT_ELASTIC, Easing::EASE_IN_OUT_ELASTIC};
    for (Easing::Type type : types) {
        // With d = 0.4 the quotient t / d in float need not be exactly 1, so exact equality to b
        // (3) and b + c (3 + 7 = 10) holds only because these curves return the endpoints
        // directly.
        EXPECT_EQ(evaluateEasing(type, 0.0f, 3.0f, 7.0f, 0.4f), 3.0f) << type;
        EXPECT_EQ(evaluateEasing(type, 0.4f, 3.0f, 7.0f, 0.4f), 10.0f) << type;
    }
}

TEST(Easing, UnknownCurveGivesZero) {
    // Values outside the listed curves, including 31 and a negative one, must give exactly 0
    // rather than b or b + c.
    for (int type : {-1, 31, 1000}) {
        EXPECT_EQ(evaluateEasing(static_cast<Easing::Type>(type), 1.0f, 10.0f, 100.0f, 2.0f), 0.0f) << type;
    }
}
