/*
 * Exercises MeshEntity against a live GL context. It checks how the entity counts references on
 * its mesh and shader, when it loads them, how render chooses between the entity's shader and an
 * override in RenderOptions, and how Plane places its four corners. Each test gets a fresh
 * textured shader from the fixture, which takes its own reference so the shader outlives every
 * swap. Expected shader counts therefore read as 1 for the fixture plus one for each entity
 * holding it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/MatrixStack.h"
#include "core/RenderOptions.h"
#include "render/MeshEntity.h"
#include "render/Plane.h"
#include "render/QuadMesh.h"
#include "render/shader/ComponentShaderBase.h"
#include "support/GlContext.h"
#include "support/SceneTestHelpers.h"

namespace {
class MeshEntityGl : public GlTest {
protected:
    ComponentShaderBase* shader = nullptr;

    void SetUp() override {
        GlTest::SetUp();
        shader = makeTexturedShader();
        // The test's own reference keeps the shader through every swap below.
        ++shader->referenceCount;
    }

    // Gives back only the fixture's reference. Entities built on the stack in a test body are
    // destroyed before TearDown runs, so their references are already gone by then.
    void TearDown() override { shader->release(); }
};

TEST_F(MeshEntityGl, NullShaderWithConfigureNowLoadsNothingAndHoldsTheMesh) {
    QuadMesh* quad = makeQuadMesh(1.0f, 1.0f);
    // A null shader with configure-now still builds the transform wrapper. A fresh quad starts at
    // 0 references, so the count of 1 is the entity's alone.
    MeshEntity entity(quad, nullptr, true);
    EXPECT_EQ(quad->referenceCount, 1);
    EXPECT_EQ(entity.shader, nullptr);
    EXPECT_FALSE(entity.loaded);
    ASSERT_NE(entity.meshTransform, nullptr);
    EXPECT_TRUE(entity.meshTransform->hasChild(quad));
}

TEST_F(MeshEntityGl, ConfigureNowLoadsTheShaderAndCountsIt) {
    MeshEntity entity(makeQuadMesh(1.0f, 1.0f), shader, true);
    EXPECT_TRUE(shader->loaded);
    EXPECT_NE(shader->programId, 0u);
    // 2 is the fixture's reference plus the entity's.
    EXPECT_EQ(shader->referenceCount, 2);
}

TEST_F(MeshEntityGl, SetShaderCountsOnlyChanges) {
    MeshEntity entity(makeQuadMesh(1.0f, 1.0f), shader, false);
    ComponentShaderBase* other = makeTexturedShader();
    ++other->referenceCount;

    // Setting the shader already held leaves the count at 2, so repeated calls do not inflate it.
    entity.setShader(shader, false);
    EXPECT_EQ(shader->referenceCount, 2) << "the shader already held";
    // Switching moves the reference: the old shader falls back to the fixture's 1, and the new one
    // rises from 1 to 2.
    entity.setShader(other, false);
    EXPECT_EQ(shader->referenceCount, 1);
    EXPECT_EQ(other->referenceCount, 2);
    EXPECT_EQ(entity.shader, other);

    entity.setShader(nullptr, false);
    EXPECT_EQ(other->referenceCount, 1);
    EXPECT_EQ(entity.shader, nullptr);
    // Holding no shader, a second null has nothing to give back.
    entity.setShader(nullptr, false);
    EXPECT_EQ(entity.shader, nullptr);
    // Drops the test's own reference taken when other was made.
    other->release();
}

TEST_F(MeshEntityGl, SetShaderRefusesAnUncompiledShader) {
    MeshEntity entity(makeQuadMesh(1.0f, 1.0f), shader, false);
    // Built but never compiled. setShader throws before touching any count, so raw stays at 0 and
    // the entity keeps the fixture shader.
    auto* raw = new ComponentShaderBase(true);
    try {
        entity.setShader(raw, false);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "shader not compiled; cannot setShader");
    }
    EXPECT_EQ(entity.shader, shader);
    EXPECT_EQ(raw->referenceCount, 0);
    // No reference was ever taken on raw, so the test deletes it directly.
    delete raw;
}

TEST_F(MeshEntityGl, RenderUsesTheOverrideShaderAndRestoresTheOptions) {
    MeshEntity entity(makeQuadMesh(1.0f, 1.0f), shader, true);
    ComponentShaderBase* other = makeTexturedShader();
    other->load();
    MatrixStack stack;
    RenderOptions options;
    // marker is never drawn with. It only shows that render puts options.shader back after using
    // the override or the entity's own shader.
    Shader marker(true);
    options.shader = &marker;
    options.overrideShader = other;
    // With an override set, the override's program is the one left current.
    entity.render(&stack, &options);
    EXPECT_EQ(options.shader, &marker);
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(static_cast<GLuint>(program), other->programId);

    options.overrideShader = nullptr;
    // With no override, the entity's own shader program is used.
    entity.render(&stack, &options);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(static_cast<GLuint>(program), shader->programId);

    // Clearing the program first makes a skipped draw visible, since any draw would make a program
    // current again.
    glUseProgram(0);
    entity.setVisible(false);
    entity.render(&stack, &options);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0) << "an invisible entity draws nothing";
    EXPECT_EQ(options.shader, &marker);
    // No reference was taken on other, so it is deleted outright.
    delete other;
}

TEST_F(MeshEntityGl, PlaneCornersFollowSizeAndOffset) {
    struct Row {
        glm::vec3 offset;
        float size;
        std::vector<glm::vec3> corners;
    };
    // Corners run top-left, top-right, bottom-right, bottom-left, at plus or minus size/2 with the
    // offset subtracted. For offset (1, 2, 3) and size 4: x = ±2 − 1 gives −3 and 1, y = ±2 − 2
    // gives 0 and −4, and z = 0 − 3 gives −3.
    const std::vector<Row> rows = {
        {{0, 0, 0}, 2.0f, {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}}},
        {{-0.5f, -0.5f, 0}, 1.0f, {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}},
        {{1, 2, 3}, 4.0f, {{-3, 0, -3}, {1, 0, -3}, {1, -4, -3}, {-3, -4, -3}}},
    };
    for (const Row& row : rows) {
        Plane plane(row.offset, row.size);
        EXPECT_STREQ(plane.typeName(), "Plane");
        EXPECT_EQ(plane.shader, nullptr);
        // A new plane's vertices still need uploading.
        EXPECT_TRUE(plane.mesh->dirty);
        ASSERT_EQ(plane.mesh->vertices.size(), 4u);
        for (unsigned i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "size " << row.size << " vertex " << i);
            EXPECT_FLOAT_EQ(plane.mesh->vertices[i].x, row.corners[i].x);
            EXPECT_FLOAT_EQ(plane.mesh->vertices[i].y, row.corners[i].y);
            EXPECT_FLOAT_EQ(plane.mesh->vertices[i].z, row.corners[i].z);
        }
    }
}

TEST_F(MeshEntityGl, DeletingAnEntityLeavesASharedMeshWithOneReferenceFewer) {
    QuadMesh* quad = makeQuadMesh(1.0f, 1.0f);
    // The test's own reference keeps the quad alive once the entity is gone.
    ++quad->referenceCount;
    auto* first = new MeshEntity(quad, shader, true);
    EXPECT_EQ(quad->referenceCount, 2);
    delete first;
    EXPECT_EQ(quad->referenceCount, 1);
    // The shader is back to the fixture's 1 after the entity let go of it.
    EXPECT_EQ(shader->referenceCount, 1);
    // The VAO still exists, so deleting one holder did not free the shared mesh's GL objects.
    EXPECT_TRUE(glIsVertexArray(quad->vaoId));
    quad->release();
}

TEST_F(MeshEntityGl, UnloadGivesBackTheSharedProgramAndLoadMakesItAgain) {
    // false defers loading to the explicit load() call.
    MeshEntity entity(makeQuadMesh(1.0f, 1.0f), shader, false);
    entity.load();
    EXPECT_TRUE(entity.loaded);
    EXPECT_TRUE(shader->loaded);
    // Unloading one entity unloads the shader program too, even though the fixture still holds a
    // reference to it.
    entity.unload();
    EXPECT_FALSE(entity.loaded);
    EXPECT_FALSE(shader->loaded);
    EXPECT_FALSE(entity.mesh->loaded);
    // load() rebuilds both the program and the mesh's GL objects.
    entity.load();
    EXPECT_TRUE(shader->loaded);
    EXPECT_TRUE(entity.mesh->loaded);
}
}  // namespace
