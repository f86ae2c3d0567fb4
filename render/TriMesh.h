#pragma once
// A mesh drawn as triangles: the meshes of OBJ models.

#include "render/MeshInterface.h"

class TriMesh : public MeshInterface {
public:
    TriMesh() : NodeResource(true), MeshInterface(GL_TRIANGLES) {}
};
