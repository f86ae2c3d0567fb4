/*
 * Plays a tween list against a target value: update adds the frame time to the current tween's
 * elapsed time, carries any overflow into later tweens while summing their changes into
 * referenceValue, then writes the eased value of the current tween. After the last tween it wraps
 * to the first, restarting from startValue for LOOP and CONSTANT or keeping the summed offset for
 * LOOP_WITH_OFFSET; CONSTANT also pins the value before and after the whole run.
 */
#pragma once
// Steps a list of tweens with the frame time and writes the eased value into a
// target variable, looping in one of three ways.

#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "core/Easing.h"
#include "core/NodeUpdatable.h"
#include "core/Step.h"
#include "core/Tween.h"

template <typename T>
class Animation : public NodeUpdatable {
public:
    enum LoopType { LOOP = 0, LOOP_WITH_OFFSET = 1, CONSTANT = 2 };

    T* prop;
    T startValue;
    // Only an active animation advances currentTime and is reset to startValue on a step with no
    // positive time.
    bool active = false;
    float currentTime = 0.0f;
    float currentTweenTime = 0.0f;
    T referenceValue;
    unsigned currentTween = 0;
    std::vector<Tween<T>*> tweens;
    LoopType loopType = LOOP;

    explicit Animation(T* prop) : prop(prop), startValue(*prop), referenceValue(*prop) {}

    // The tweens are owned, and an owner may point prop inside itself.
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    ~Animation() override {
        while (!tweens.empty()) {
            delete tweens.back();
            tweens.pop_back();
        }
    }

    void update(Step* step) override {
        float dt = static_cast<float>(step->deltaTime);
        if (active) currentTime += dt;
        // The negated comparison also catches a NaN frame time; such steps change no tween state.
        if (tweens.empty() || !(dt > 0.0f)) {
            if (active) *prop = startValue;
            return;
        }

        currentTweenTime += dt;
        // Example: tweens of 1 and 2 seconds, currentTweenTime 0.5, dt 1.8: 2.3 exceeds 1, so 1.3
        // carries into the second tween with the first change added to referenceValue; 1.3 is
        // under 2, so the loop stops.
        while (currentTweenTime > tweens[currentTween]->deltaTime) {
            Tween<T>* finished = tweens[currentTween];
            currentTweenTime -= finished->deltaTime;
            referenceValue += finished->deltaValue;
            if (currentTween + 1 < tweens.size()) {
                ++currentTween;
            } else {
                // LOOP_WITH_OFFSET keeps the summed changes, so each pass begins where the last
                // one ended.
                if (loopType != LOOP_WITH_OFFSET) referenceValue = startValue;
                currentTween = 0;
            }
        }

        // Easing runs in float, so the start and change pass through float and toValue returns the
        // result to T.
        Tween<T>* tween = tweens[currentTween];
        *prop = toValue(evaluateEasing(static_cast<Easing::Type>(tween->interpolation), currentTweenTime,
                                       static_cast<float>(referenceValue), static_cast<float>(tween->deltaValue),
                                       tween->deltaTime));

        if (loopType == CONSTANT) {
            if (currentTime < 0.0f) {
                *prop = startValue;
            } else if (currentTime > getTweenEndTime(lastIndex())) {
                *prop = getTweenEndValue(lastIndex());
            }
        }

        // While currentTime is exactly 0, as it stays for an animation never made active, each
        // step restarts at the start value and the first tween.
        if (currentTime == 0.0f) {
            *prop = startValue;
            referenceValue = startValue;
            currentTween = 0;
            currentTweenTime = 0.0f;
        }
    }

    // The time at which that tween ends, counted from the start of the run.
    float getTweenEndTime(unsigned index) {
        checkIndex(index);
        float end = 0.0f;
        for (unsigned i = 0; i <= index; ++i) end += tweens[i]->deltaTime;
        return end;
    }

    T getTweenEndValue(unsigned index) {
        checkIndex(index);
        T end = startValue;
        for (unsigned i = 0; i <= index; ++i) end += tweens[i]->deltaValue;
        return end;
    }

private:
    unsigned lastIndex() const { return static_cast<unsigned>(tweens.size() - 1); }

    void checkIndex(unsigned index) const {
        if (index >= tweens.size()) throw std::out_of_range("index outside bounds of tween array");
    }

    // The back and elastic curves overshoot, so an eased value may fall outside
    // what an integral target can hold; converting such a float is undefined.
    static T toValue(float eased) {
        // Example for int: an eased 3.0e9 becomes 2147483647 and NaN becomes 0; non-integral T is
        // cast unchanged.
        if constexpr (std::is_integral_v<T>) {
            if (std::isnan(eased)) return 0;
            constexpr T lowest = std::numeric_limits<T>::lowest();
            constexpr T highest = std::numeric_limits<T>::max();
            if (eased <= static_cast<float>(lowest)) return lowest;
            if (eased >= static_cast<float>(highest)) return highest;
        }
        return static_cast<T>(eased);
    }
};
