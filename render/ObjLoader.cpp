#include "render/ObjLoader.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <tuple>

#include <tiny_obj_loader.h>

#include "core/FileUtils.h"
#include "render/TriMesh.h"

namespace {
// One shape with per-vertex attribute arrays: normals and texture
// coordinates are either given for every vertex or not at all.
struct ShapeArrays {
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> texcoords;
    std::vector<std::uint32_t> indices;
};

// The reader passes on indices beyond its arrays with only a warning; the
// bounds-tested access turns them into std::out_of_range.
void appendAttribute(std::vector<float>& out, const std::vector<float>& from, int index, std::size_t size) {
    const std::size_t first = static_cast<std::size_t>(index) * size;
    for (std::size_t c = 0; c < size; ++c) out.push_back(from.at(first + c));
}

// The reader indexes positions, normals and texture coordinates separately
// into file-wide arrays; a mesh needs one index per distinct combination,
// numbered from 0 within its shape.
ShapeArrays deindex(const tinyobj::attrib_t& attrib, const tinyobj::mesh_t& mesh) {
    bool everyCornerHasNormal = !mesh.indices.empty();
    bool everyCornerHasTexcoord = !mesh.indices.empty();
    for (const tinyobj::index_t& corner : mesh.indices) {
        everyCornerHasNormal = everyCornerHasNormal && corner.normal_index >= 0;
        everyCornerHasTexcoord = everyCornerHasTexcoord && corner.texcoord_index >= 0;
    }

    ShapeArrays arrays;
    std::map<std::tuple<int, int, int>, std::uint32_t> numbers;
    for (const tinyobj::index_t& corner : mesh.indices) {
        const auto key = std::make_tuple(corner.vertex_index, corner.normal_index, corner.texcoord_index);
        auto found = numbers.find(key);
        if (found == numbers.end()) {
            const auto number = static_cast<std::uint32_t>(numbers.size());
            found = numbers.emplace(key, number).first;
            appendAttribute(arrays.positions, attrib.vertices, corner.vertex_index, 3);
            if (everyCornerHasNormal) appendAttribute(arrays.normals, attrib.normals, corner.normal_index, 3);
            if (everyCornerHasTexcoord) appendAttribute(arrays.texcoords, attrib.texcoords, corner.texcoord_index, 2);
        }
        arrays.indices.push_back(found->second);
    }
    return arrays;
}

TriMesh* buildMesh(const ShapeArrays& arrays) {
    auto* mesh = new TriMesh();
    for (std::size_t i = 0; i + 2 < arrays.positions.size(); i += 3) {
        mesh->vertices.emplace_back(arrays.positions[i], arrays.positions[i + 1], arrays.positions[i + 2], 1.0f,
                                    1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    mesh->indices.insert(mesh->indices.end(), arrays.indices.begin(), arrays.indices.end());
    for (std::size_t k = 0; 3 * k + 2 < arrays.normals.size(); ++k) {
        mesh->setNormal(static_cast<unsigned>(k), arrays.normals[3 * k], arrays.normals[3 * k + 1],
                        arrays.normals[3 * k + 2]);
    }
    // The engine's v = 0 is the picture's first stored row, the top; OBJ's is the bottom.
    for (std::size_t k = 0; 2 * k + 1 < arrays.texcoords.size(); ++k) {
        Vertex& vertex = mesh->vertices.at(k);
        vertex.u = arrays.texcoords[2 * k];
        vertex.v = 1.0f - arrays.texcoords[2 * k + 1];
    }
    mesh->dirty = true;
    return mesh;
}
}  // namespace

std::vector<TriMesh*> loadMeshesFromObj(std::string path) {
    // Reports a file that cannot be opened through the log.
    readFile(path);

    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warning;
    std::string error;
    const bool read = tinyobj::LoadObj(&attrib, &shapes, &materials, &warning, &error, path.c_str(), nullptr, true);
    if (!read || !error.empty()) {
        std::cerr << error << std::endl;
        std::exit(1);
    }

    std::vector<TriMesh*> meshes;
    meshes.reserve(shapes.size());
    try {
        for (const tinyobj::shape_t& shape : shapes) meshes.push_back(buildMesh(deindex(attrib, shape.mesh)));
    } catch (...) {
        // A bad index in a later shape gives back the meshes already made.
        for (TriMesh* mesh : meshes) delete mesh;
        throw;
    }
    return meshes;
}
