#pragma once
// An axis-aligned rectangle in floats, y growing upwards from its bottom edge.
// Sprite frames use it in texture coordinates.

#include "core/Node.h"
#include "core/Point.h"

namespace vesk {

class Rectangle : public Node {
public:
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Rectangle() = default;
    Rectangle(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}

    Point getTopLeft() const { return Point(x, y + height); }
    Point getTopRight() const { return Point(x + width, y + height); }
    Point getBottomLeft() const { return Point(x, y); }
    Point getBottomRight() const { return Point(x + width, y); }
};

}  // namespace vesk
