/*
 * Builds quads of four white corners facing +z, one index per corner in drawing order.
 */
#include "render/QuadMesh.h"

QuadMesh* makeQuadMesh(float halfWidth, float halfHeight) {
    QuadMesh* mesh = new QuadMesh();
    const float corners[4][4] = {
        {-halfWidth, halfHeight, 0.0f, 0.0f},
        {halfWidth, halfHeight, 1.0f, 0.0f},
        {halfWidth, -halfHeight, 1.0f, 1.0f},
        {-halfWidth, -halfHeight, 0.0f, 1.0f},
    };
    for (const auto& corner : corners) {
        // Each index is the vertex's own position, so the indices run 0 to 3.
        mesh->indices.push_back(static_cast<std::uint32_t>(mesh->vertices.size()));
        // The arguments are the position, white RGBA, the normal (0,0,1), then u and v.
        mesh->vertices.emplace_back(corner[0], corner[1], 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, corner[2],
                                    corner[3]);
        mesh->dirty = true;
    }
    return mesh;
}

QuadMesh* makeSquareQuadMesh(float halfSize) { return makeQuadMesh(halfSize, halfSize); }
