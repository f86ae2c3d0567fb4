/*
 * Builds a mesh entity on a square quad and moves every corner by minus the offset.
 */
#include "render/Plane.h"

#include "render/MeshInterface.h"
#include "render/QuadMesh.h"

Plane::Plane(glm::vec3 offset, float size) : MeshEntity(makeQuadMesh(size / 2.0f, size / 2.0f), nullptr, true) {
    // Example: size 4 and offset (1,0,0) give corners from x = -3 to x = 1.
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        Vertex& vertex = mesh->vertices.at(i);
        vertex.x -= offset.x;
        vertex.y -= offset.y;
        vertex.z -= offset.z;
    }
    mesh->dirty = true;
}

const char* Plane::typeName() { return "Plane"; }
