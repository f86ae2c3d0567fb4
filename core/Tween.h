#pragma once
// One leg of an animation: how long it lasts, by how much the value changes
// and along which easing curve.

#include "core/Easing.h"
#include "core/Node.h"

template <typename T>
class Tween : public Node {
public:
    float deltaTime;
    T deltaValue;
    int interpolation;

    Tween(float deltaTime, T deltaValue, Easing::Type interpolation)
        : deltaTime(deltaTime), deltaValue(deltaValue), interpolation(interpolation) {}
};
