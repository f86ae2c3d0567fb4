#pragma once
// One vertex of every mesh, stored verbatim in the vertex buffer: position,
// colour, normal and texture coordinates as twelve floats (48 bytes).

class Vertex {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    float alpha = 1.0f;
    float nx = 0.0f;
    float ny = 0.0f;
    float nz = 0.0f;
    // v = 0 is the image's first stored row.
    float u = 0.0f;
    float v = 0.0f;

    Vertex() = default;
    Vertex(float x, float y, float z, float red, float green, float blue, float alpha, float nx, float ny, float nz,
           float u, float v)
        : x(x), y(y), z(z), red(red), green(green), blue(blue), alpha(alpha), nx(nx), ny(ny), nz(nz), u(u), v(v) {}
};

static_assert(sizeof(Vertex) == 48, "the vertex buffer layout is 48 bytes per vertex");
