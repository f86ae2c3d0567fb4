#pragma once
// Knuth's lagged-Fibonacci generator (ran_array: lags 100 and 37, modulus
// 2^30), read through its cycle routine with a 1009-value buffer. It only
// feeds the transform tree's debug labels.

class LaggedFibonacci {
public:
    // Refills the buffer and returns its first value, starting the generator
    // with seed 314159 on first use.
    long cycle();
    bool started() const { return started_; }

    // Knuth's ran_start: seeds the state.
    void start(long seed);
    // Knuth's ran_array: writes count values (at least 100) to out.
    void fill(long* out, int count);

private:
    static constexpr int kLongLag = 100;
    static constexpr int kShortLag = 37;
    static constexpr long kModulus = 1L << 30;
    static constexpr int kQuality = 1009;

    long state_[kLongLag] = {};
    long buffer_[kQuality] = {};
    bool started_ = false;
};

// Generator behind the transform tree's debug labels.
extern LaggedFibonacci debugLabelGenerator;
