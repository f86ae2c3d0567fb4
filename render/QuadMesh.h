#pragma once
// A mesh drawn as quads (which needs the compatibility context the engine
// asks for), and the centred rectangle of planes, sprites and UI elements.

#include "render/MeshInterface.h"

class QuadMesh : public MeshInterface {
public:
    QuadMesh() : NodeResource(true), MeshInterface(GL_QUADS) {}
};

// A rectangle from (-halfWidth, -halfHeight) to (halfWidth, halfHeight) at
// z = 0, white, facing +z, wound top-left, top-right, bottom-right,
// bottom-left, with v = 0 on its top edge so a texture shows upright. The
// caller takes it with a reference count of 0.
QuadMesh* makeQuadMesh(float halfWidth, float halfHeight);
QuadMesh* makeSquareQuadMesh(float halfSize);
