#pragma once
// Reads a Wavefront OBJ model into one triangle mesh per shape. Materials
// named by the file are read and dropped; the caller gives the meshes their
// textures and shaders.

#include <string>
#include <vector>

class TriMesh;

// One TriMesh per shape in file order, each numbering its vertices from 0;
// the caller owns them (count 0) and must have a GL context current. A file
// the reader refuses writes the reader's text to standard error and exits
// the process with status 1. An index beyond the file's arrays raises
// std::out_of_range, and no mesh is left behind.
std::vector<TriMesh*> loadMeshesFromObj(std::string path);
