/*
 * Checks loadMeshesFromObj against small OBJ files. Each file is written into a temporary
 * directory that is the working directory for the test. The tests show one TriMesh per object,
 * with its indices starting from zero. Corners that share a position but differ in normal become
 * separate vertices. Texture v is flipped to one minus the file's value, and missing normals and
 * texture coordinates are zero. A missing material library raises no error, and a face index past
 * the positions throws std::out_of_range. The caller owns and deletes the returned meshes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "render/ObjLoader.h"
#include "render/TriMesh.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
class ObjLoaderGl : public GlTest {
protected:
    TempDir dir;
    // Declared after dir, so the directory exists before it becomes the working directory. Members
    // are destroyed in reverse order, so the old directory is restored before dir goes away.
    WorkingDirectory cwd{dir.path()};
};

TEST_F(ObjLoaderGl, EachObjectBecomesATriMeshNumberedFromZero) {
    // The material library does not exist and "none" names no material. The load must still log no
    // error and leave materials empty. The second object's face uses file-wide indices 4 to 6.
    writeWholeFile("two.obj",
                   "mtllib missing.mtl\n"
                   "o first\n"
                   "v 0 0 0\nv 1 0 0\nv 0 1 0\n"
                   "vt 0.25 0.75\nvt 1 0\nvt 0 1\n"
                   "vn 0 0 1\n"
                   "usemtl none\n"
                   "f 1/1/1 2/2/1 3/3/1\n"
                   "o second\n"
                   "v 5 5 5\nv 6 5 5\nv 5 6 5\n"
                   "f 4 5 6\n");
    LogCapture log;
    std::vector<TriMesh*> meshes = loadMeshesFromObj("two.obj");
    // Only Error entries count, so other log levels may appear.
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    ASSERT_EQ(meshes.size(), 2u);

    TriMesh* first = meshes[0];
    EXPECT_EQ(first->primitiveType, static_cast<GLenum>(GL_TRIANGLES));
    EXPECT_EQ(first->indices, (std::vector<std::uint32_t>{0, 1, 2}));
    ASSERT_EQ(first->vertices.size(), 3u);
    EXPECT_FLOAT_EQ(first->vertices[1].x, 1.0f);
    // Texture v is flipped: 0.75 in the file gives 0.25, and 0 gives 1.
    EXPECT_FLOAT_EQ(first->vertices[0].u, 0.25f);
    EXPECT_FLOAT_EQ(first->vertices[0].v, 0.25f);
    EXPECT_FLOAT_EQ(first->vertices[1].u, 1.0f);
    EXPECT_FLOAT_EQ(first->vertices[1].v, 1.0f);
    EXPECT_FLOAT_EQ(first->vertices[2].nz, 1.0f);
    EXPECT_TRUE(first->materials.empty());
    EXPECT_TRUE(first->dirty);
    EXPECT_EQ(first->referenceCount, 0);

    TriMesh* second = meshes[1];
    // The second object's file-wide indices 4 to 6 restart at 0 within its own mesh.
    EXPECT_EQ(second->indices, (std::vector<std::uint32_t>{0, 1, 2}));
    ASSERT_EQ(second->vertices.size(), 3u);
    EXPECT_FLOAT_EQ(second->vertices[0].x, 5.0f);
    EXPECT_FLOAT_EQ(second->vertices[2].y, 6.0f);
    for (const TriMesh* mesh : meshes) {
        for (const Vertex& v : mesh->vertices) {
            // The product is 1 when every colour channel has its default of 1.
            EXPECT_FLOAT_EQ(v.red * v.green * v.blue * v.alpha, 1.0f);
        }
    }
    for (const Vertex& v : second->vertices) {
        // The second object has no vn or vt lines, so its normals and texture coordinates stay
        // zero.
        EXPECT_FLOAT_EQ(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz, 0.0f);
        EXPECT_FLOAT_EQ(v.u, 0.0f);
        EXPECT_FLOAT_EQ(v.v, 0.0f);
    }
    // The loader hands ownership of every mesh to the caller.
    for (TriMesh* mesh : meshes) delete mesh;
}

TEST_F(ObjLoaderGl, CornersSharingAPositionButNotANormalAreSeparateVertices) {
    writeWholeFile("cube-corner.obj",
                   "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\n"
                   "vn 0 0 -1\nvn 0 -1 0\n"
                   "f 1//1 2//1 3//1\n"
                   "f 1//2 2//1 4//1\n");
    std::vector<TriMesh*> meshes = loadMeshesFromObj("cube-corner.obj");
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0]->vertices.size(), 5u);
    // Corners 1//1, 2//1 and 3//1 give vertices 0 to 2. Corner 1//2 has position 1 but a new
    // normal, so it becomes vertex 3. Corner 2//1 reuses vertex 1, and 4//1 is new as vertex 4,
    // for five in all.
    EXPECT_EQ(meshes[0]->indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 1, 4}));
    EXPECT_FLOAT_EQ(meshes[0]->vertices[0].nz, -1.0f);
    EXPECT_FLOAT_EQ(meshes[0]->vertices[3].x, 0.0f);
    EXPECT_FLOAT_EQ(meshes[0]->vertices[3].ny, -1.0f);
    EXPECT_FLOAT_EQ(meshes[0]->vertices[4].z, 1.0f);
    delete meshes[0];
}

TEST_F(ObjLoaderGl, IndexBeyondThePositionsIsOutOfRange) {
    // Index 9 with only two positions.
    writeWholeFile("bad.obj", "v 0 0 0\nv 1 0 0\nf 1 2 9\n");
    EXPECT_THROW(loadMeshesFromObj("bad.obj"), std::out_of_range);
}

// The meshes of the shapes before the bad one are given back: the leak
// check at exit finds them otherwise.
TEST_F(ObjLoaderGl, OutOfRangeInALaterShapeLeavesNoMeshBehind) {
    // Object b has no positions of its own, yet indices 1 and 2 still reach object a's positions,
    // because they count across the whole file. Only 9 is out of range.
    writeWholeFile("second-bad.obj", "o a\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\no b\nf 1 2 9\n");
    EXPECT_THROW(loadMeshesFromObj("second-bad.obj"), std::out_of_range);
}
}  // namespace
