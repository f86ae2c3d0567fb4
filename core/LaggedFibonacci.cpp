/*
 * Implements the lagged-Fibonacci generator with a subtraction recurrence on 30-bit values. start
 * seeds the 100-value state, fill writes a batch and moves the state past it, and cycle starts the
 * generator on first use and returns one value per refill.
 */
#include "core/LaggedFibonacci.h"

namespace {
// Masking works only because the modulus is a power of two. For example, 1 minus 3 gives -2 &
// (2^30 - 1) = 2^30 - 2.
constexpr long modDiff(long x, long y, long modulus) { return (x - y) & (modulus - 1); }
}  // namespace

void LaggedFibonacci::fill(long* out, int count) {
    int i = 0;
    int j = 0;
    for (j = 0; j < kLongLag; ++j) out[j] = state_[j];
    // Each value is the one 100 places back minus the one 37 places back, so count must be at
    // least 100.
    for (; j < count; ++j) out[j] = modDiff(out[j - kLongLag], out[j - kShortLag], kModulus);
    // The new state is the next 100 values past the end of out, computed in place without writing
    // to out.
    for (i = 0; i < kShortLag; ++i, ++j) state_[i] = modDiff(out[j - kLongLag], out[j - kShortLag], kModulus);
    for (; i < kLongLag; ++i, ++j) state_[i] = modDiff(out[j - kLongLag], state_[i - kShortLag], kModulus);
}

void LaggedFibonacci::start(long seed) {
    constexpr int kSeparation = 70;
    long x[kLongLag + kLongLag - 1];
    // Masking with kModulus - 2 clears bit 0, so every starting value is even until x[1] is bumped
    // below.
    long ss = (seed + 2) & (kModulus - 2);
    for (int j = 0; j < kLongLag; ++j) {
        x[j] = ss;
        ss <<= 1;
        if (ss >= kModulus) ss -= kModulus - 2;
    }
    x[1]++;
    ss = seed & (kModulus - 1);
    // t only counts down once the seed bits are used up. For seed 314159, which has 19 bits, the
    // loop runs 19 + 69 = 88 times.
    for (int t = kSeparation - 1; t;) {
        for (int j = kLongLag - 1; j > 0; --j) {
            x[j + j] = x[j];
            x[j + j - 1] = 0;
        }
        for (int j = kLongLag + kLongLag - 2; j >= kLongLag; --j) {
            x[j - (kLongLag - kShortLag)] = modDiff(x[j - (kLongLag - kShortLag)], x[j], kModulus);
            x[j - kLongLag] = modDiff(x[j - kLongLag], x[j], kModulus);
        }
        if (ss & 1) {
            for (int j = kLongLag; j > 0; --j) x[j] = x[j - 1];
            x[0] = x[kLongLag];
            x[kShortLag] = modDiff(x[kShortLag], x[kLongLag], kModulus);
        }
        if (ss) {
            ss >>= 1;
        } else {
            --t;
        }
    }
    int j = 0;
    for (j = 0; j < kShortLag; ++j) state_[j + kLongLag - kShortLag] = x[j];
    for (; j < kLongLag; ++j) state_[j - kShortLag] = x[j];
    // Ten discarded batches of 199 values warm the state before first use.
    for (j = 0; j < 10; ++j) fill(x, kLongLag + kLongLag - 1);
    started_ = true;
}

long LaggedFibonacci::cycle() {
    if (!started_) start(314159L);
    // Only the first of the 1009 fresh values is returned; the rest are discarded.
    fill(buffer_, kQuality);
    return buffer_[0];
}
