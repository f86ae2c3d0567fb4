#include <gtest/gtest.h>

#include "render/ObjLoader.h"
#include "support/TempDir.h"

namespace {
// The failing loads end the process before any mesh (and so any GL object)
// is made, so they need no GL context.
TEST(ObjLoaderFailureDeathTest, MissingFileWritesTheReaderTextAndExitsWithOne) {
    TempDir dir;
    const std::string path = dir.file("absent.obj");
    EXPECT_EXIT(loadMeshesFromObj(path), ::testing::ExitedWithCode(1), "Cannot open file \\[.*absent\\.obj\\]");
}

TEST(ObjLoaderFailureDeathTest, UnreadableFaceWritesTheReaderTextAndExitsWithOne) {
    TempDir dir;
    writeWholeFile(dir.file("zero.obj"), "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 0\n");
    EXPECT_EXIT(loadMeshesFromObj(dir.file("zero.obj")), ::testing::ExitedWithCode(1), "Failed parse `f' line");
}
}  // namespace
