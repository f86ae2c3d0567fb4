#pragma once
// One size of a UI element: a number of UI units, a share of a reference size
// (the parent's content size), or automatic (the size of the contents). The
// two computed kinds keep their last computed value in resolved.

#include "core/Node.h"

enum class UIUnitKind { Pixels = 0, Fraction = 1, Auto = 2 };

class UIUnit : public Node {
public:
    // Values up to this count as fractions, so that 1 means the whole
    // reference size even after a little rounding.
    static constexpr float kFractionLimit = 1.00001f;

    float pixels = 0.0f;
    float fraction = 1.0f;
    float resolved = 0.0f;
    UIUnitKind kind = UIUnitKind::Pixels;

    float getValue() const { return kind == UIUnitKind::Pixels ? pixels : resolved; }

    // Negative: automatic, keeping the numbers; up to kFractionLimit: a
    // fraction; anything else (NaN included): UI units.
    void setValue(float v) {
        if (v < 0.0f) {
            kind = UIUnitKind::Auto;
        } else if (v <= kFractionLimit) {
            kind = UIUnitKind::Fraction;
            fraction = v;
        } else {
            kind = UIUnitKind::Pixels;
            pixels = v;
        }
    }
};
