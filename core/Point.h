#pragma once
// A 2D point in floats.

#include "core/Node.h"

namespace vesk {

class Point : public Node {
public:
    float x = 0.0f;
    float y = 0.0f;

    Point() = default;
    Point(float x, float y) : x(x), y(y) {}
};

}  // namespace vesk
