/*
 * Evaluates easing curves in single precision: each case rescales t by the duration d, or by half
 * of it for in-out curves, applies its polynomial, trigonometric, exponential or piecewise formula
 * and maps the result onto b plus a share of c. The bounce and elastic curves sit in helpers;
 * evaluateEasing dispatches on the type.
 */
#include "core/Easing.h"

#include <cmath>

namespace {
// The curves' published constants, kept at the precision they were tuned with.
constexpr float kPi = 3.141592f;
constexpr float kHalfPi = 1.570796f;
constexpr float kTwoPi = 6.283184f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutFactor = 1.525f;

// pow and sqrt run in double and are narrowed back to float.
float pow2(float exponent) { return static_cast<float>(std::pow(2.0, static_cast<double>(exponent))); }
float root(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }

// Four parabolic arcs split at 1, 2 and 2.5 over 2.75; the rising offsets make each bounce lower.
// Example: at t/d = 1 the last arc gives 7.5625·(0.125/2.75)² + 0.984375 = 1, so the curve ends at
// b + c.
float outBounce(float t, float b, float c, float d) {
    t /= d;
    if (t < 1.0f / 2.75f) return c * (7.5625f * t * t) + b;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}

// Mirrors outBounce in time and value: at t = 0 it evaluates outBounce at d, which is c, giving b.
float inBounce(float t, float b, float c, float d) { return c - outBounce(d - t, 0.0f, c, d) + b; }

// Elastic curves take the amplitude c and a phase shift of a quarter period.
float inElastic(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    // The period is 0.3 of d and s a quarter of it, so at t/d = 1, shifted to 0, the sine argument
    // is -π/2 and the result is b + c.
    float p = d * 0.3f;
    float s = p / 4.0f;
    t -= 1.0f;
    return -(c * pow2(10.0f * t) * std::sin((t * d - s) * kTwoPi / p)) + b;
}

float outElastic(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    float p = d * 0.3f;
    float s = p / 4.0f;
    // pow2(-10t) decays the oscillation and the added c makes it settle near b + c.
    return c * pow2(-10.0f * t) * std::sin((t * d - s) * kTwoPi / p) + c + b;
}

float inOutElastic(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d / 2.0f;
    if (t == 2.0f) return b + c;
    // The in-out variant uses a longer period, 0.45 of d, and halves the amplitude of each half.
    float p = d * 0.45f;
    float s = p / 4.0f;
    t -= 1.0f;
    if (t < 0.0f) return -0.5f * (c * pow2(10.0f * t) * std::sin((t * d - s) * kTwoPi / p)) + b;
    return c * pow2(-10.0f * t) * std::sin((t * d - s) * kTwoPi / p) * 0.5f + c + b;
}
}  // namespace

float evaluateEasing(Easing::Type type, float t, float b, float c, float d) {
    using namespace Easing;
    switch (type) {
    case LINEAR:
        // Example: t 0.5, b 10, c 4, d 2 gives 4·0.5/2 + 10 = 11.
        return c * t / d + b;

    case EASE_IN_QUAD:
        t /= d;
        return c * t * t + b;
    case EASE_OUT_QUAD:
        t /= d;
        return -c * t * (t - 2.0f) + b;
    case EASE_IN_OUT_QUAD:
        // In-out cases scale t to 0..2, so t < 1 selects the first half and the second half is
        // shifted to run the mirrored curve.
        t /= d / 2.0f;
        if (t < 1.0f) return c / 2.0f * t * t + b;
        t -= 1.0f;
        return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + b;

    case EASE_IN_CUBIC:
        t /= d;
        return c * t * t * t + b;
    case EASE_OUT_CUBIC:
        t = t / d - 1.0f;
        return c * (t * t * t + 1.0f) + b;
    case EASE_IN_OUT_CUBIC:
        t /= d / 2.0f;
        if (t < 1.0f) return c / 2.0f * t * t * t + b;
        t -= 2.0f;
        return c / 2.0f * (t * t * t + 2.0f) + b;

    case EASE_IN_QUART:
        t /= d;
        return c * t * t * t * t + b;
    case EASE_OUT_QUART:
        t = t / d - 1.0f;
        return -c * (t * t * t * t - 1.0f) + b;
    case EASE_IN_OUT_QUART:
        t /= d / 2.0f;
        if (t < 1.0f) return c / 2.0f * t * t * t * t + b;
        t -= 2.0f;
        return -c / 2.0f * (t * t * t * t - 2.0f) + b;

    case EASE_IN_QUINT:
        t /= d;
        return c * t * t * t * t * t + b;
    case EASE_OUT_QUINT:
        t = t / d - 1.0f;
        return c * (t * t * t * t * t + 1.0f) + b;
    case EASE_IN_OUT_QUINT:
        t /= d / 2.0f;
        if (t < 1.0f) return c / 2.0f * t * t * t * t * t + b;
        t -= 2.0f;
        return c / 2.0f * (t * t * t * t * t + 2.0f) + b;

    case EASE_IN_SINE:
        return -c * std::cos(t / d * kHalfPi) + c + b;
    case EASE_OUT_SINE:
        return c * std::sin(t / d * kHalfPi) + b;
    case EASE_IN_OUT_SINE:
        return -c / 2.0f * (std::cos(kPi * t / d) - 1.0f) + b;

    case EASE_IN_EXPO:
        // The formula alone gives c/1024 above b at t = 0, so that endpoint is special-cased; the
        // ease-out pins t = d likewise.
        return t == 0.0f ? b : c * pow2(10.0f * (t / d - 1.0f)) + b;
    case EASE_OUT_EXPO:
        return t == d ? b + c : c * (-pow2(-10.0f * t / d) + 1.0f) + b;
    case EASE_IN_OUT_EXPO:
        if (t == 0.0f) return b;
        if (t == d) return b + c;
        t /= d / 2.0f;
        if (t < 1.0f) return c / 2.0f * pow2(10.0f * (t - 1.0f)) + b;
        t -= 1.0f;
        return c / 2.0f * (-pow2(-10.0f * t) + 2.0f) + b;

    case EASE_IN_CIRC:
        t /= d;
        // The circular cases need t within 0..d so that 1 - t² stays non-negative under the root.
        return -c * (root(1.0f - t * t) - 1.0f) + b;
    case EASE_OUT_CIRC:
        t = t / d - 1.0f;
        return c * root(1.0f - t * t) + b;
    case EASE_IN_OUT_CIRC:
        t /= d / 2.0f;
        if (t < 1.0f) return -c / 2.0f * (root(1.0f - t * t) - 1.0f) + b;
        t -= 2.0f;
        return c / 2.0f * (root(1.0f - t * t) + 1.0f) + b;

    case EASE_IN_ELASTIC:
        return inElastic(t, b, c, d);
    case EASE_OUT_ELASTIC:
        return outElastic(t, b, c, d);
    case EASE_IN_OUT_ELASTIC:
        return inOutElastic(t, b, c, d);

    case EASE_IN_BOUNCE:
        return inBounce(t, b, c, d);
    case EASE_OUT_BOUNCE:
        return outBounce(t, b, c, d);
    case EASE_IN_OUT_BOUNCE:
        // Each half runs the whole bounce at double speed, halved; the second half adds c/2 so it
        // continues from the first.
        if (t < d / 2.0f) return inBounce(t * 2.0f, 0.0f, c, d) * 0.5f + b;
        return outBounce(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;

    case EASE_IN_BACK: {
        // s sets the overshoot: the curve dips below b while (s + 1)t - s is negative, that is
        // while t < s/(s + 1).
        const float s = kBackOvershoot;
        t /= d;
        return c * t * t * ((s + 1.0f) * t - s) + b;
    }
    case EASE_OUT_BACK: {
        const float s = kBackOvershoot;
        t = t / d - 1.0f;
        return c * (t * t * ((s + 1.0f) * t + s) + 1.0f) + b;
    }
    case EASE_IN_OUT_BACK: {
        const float s = kBackOvershoot * kBackInOutFactor;
        t /= d / 2.0f;
        if (t < 1.0f) return c / 2.0f * (t * t * ((s + 1.0f) * t - s)) + b;
        t -= 2.0f;
        return c / 2.0f * (t * t * ((s + 1.0f) * t + s) + 2.0f) + b;
    }
    }
    return 0.0f;
}
