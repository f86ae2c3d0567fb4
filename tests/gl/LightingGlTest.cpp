/*
 * GPU lighting tests that draw lit planes through a SceneGame and check the uploaded uniforms and
 * the pixels read back. Each case starts from freshScene, which destroys the previous SceneGame
 * before making a new one with an orthographic camera spanning 320 by 240 units. readPixel(160,
 * 120) therefore reads the window centre, and points such as (3, 236) read near the edges of the
 * 400-unit plane. The tests cover light direction, when a still light is uploaded, a program
 * linked after the lights are already clean, the limit on light count, Phong without materials,
 * and configureLights on objects that are not meshes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Step.h"
#include "render/MeshInterface.h"
#include "render/Plane.h"
#include "render/PointLight.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/LightingUniforms.h"
#include "render/shader/ShaderComponentPhong.h"
#include "support/GlContext.h"
#include "support/GpuTestHelpers.h"
#include "support/SceneTestHelpers.h"

namespace {
// A white plane facing +z at z = 10, filling the window of a camera that
// shows one unit per pixel, drawn with MVP, Texture and Diffuse components.
// Lights of intensity 0.5 with an ambient coefficient of 0.4 and no
// attenuation: a surface facing the light gets (0.2 + 0.5)^0.4545454 = 0.8503
// (217 of 255), one facing away the ambient 0.2^0.4545454 = 0.4812 (123).
const std::vector<int> kLit = {217, 217, 217, 255};
const std::vector<int> kAmbientOnly = {123, 123, 123, 255};
const std::vector<int> kBlack = {0, 0, 0, 255};

class LightingGl : public GlTest {
protected:
    // Owns the whole scene; replacing it drops every plane, light and shader it holds.
    std::unique_ptr<SceneGame> run;

    void SetUp() override {
        GlTest::SetUp();
        freshScene();
    }

    void freshScene() {
        // Destroys the old SceneGame before the new one is made.
        run.reset();
        run = std::make_unique<SceneGame>();
        run->scene->useOrthographicCamera(-160, 160, -120, 120);
    }

    // Scales a unit plane to size by size through the transform that place creates.
    Plane* addPlane(Shader* shader, glm::vec3 position, float size) {
        auto* plane = new Plane(glm::vec3(0.0f), 1.0f);
        plane->setShader(shader, true);
        run->scene->place(plane, position, {size, size, 1});
        return plane;
    }

    // A light must be both placed in the scene graph and added to the scene's light list to be
    // uploaded.
    PointLight* addLight(glm::vec3 position) {
        auto* light = new PointLight({0.5f, 0.5f, 0.5f}, 0.4f, 0.0f, -1.0f);
        run->scene->place(light, position);
        run->scene->lights.push_back(light);
        return light;
    }

    // Reads the light-count uniform back from the program. Starting from -1 makes a failed read
    // stand out from a real count of 0.
    GLint uploadedLightCount(Shader* shader) {
        GLint count = -1;
        glGetUniformiv(shader->programId, shader->numLightsLocation, &count);
        return count;
    }
};

TEST_F(LightingGl, PlaneIsLitFromTheFrontAmbientFromBehindAndBlackWithoutLight) {
    struct Row {
        const char* name;
        std::vector<glm::vec3> lights;
        std::vector<int> colour;
    };
    const std::vector<Row> rows = {
        {"light in front", {{0, 0, 10000}}, kLit},
        {"light behind", {{0, 0, -10000}}, kAmbientOnly},
        {"no light", {}, kBlack},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own scene and shader, so no lights carry over from the previous row.
        freshScene();
        addPlane(makeDiffuseShader(), {0, 0, 10}, 400);
        for (glm::vec3 position : row.lights) addLight(position);
        run->frame(&frameStep);
        EXPECT_TRUE(pixelNear(readPixel(160, 120), row.colour));
        EXPECT_TRUE(pixelNear(readPixel(3, 236), row.colour));
    }
}

// After the first frame the light is clean, and its recorded position is the world position of its
// parent transform.
TEST_F(LightingGl, StillLightIsUploadedOnceAndKeepsShining) {
    ComponentShaderBase* shader = makeDiffuseShader();
    addPlane(shader, {0, 0, 10}, 400);
    PointLight* light = addLight({0, 0, 10000});
    run->frame(&frameStep);
    EXPECT_FALSE(light->lightDirty) << "the scene cleans its lights after drawing";
    const glm::vec3 position = light->lastWorldPos;
    EXPECT_EQ(position, glm::vec3(0, 0, 10000)) << "the world position, not the local translation";

    // Values that are not uploaded while the light stays clean.
    light->intensities = glm::vec3(0.0f);
    // Zeroed intensities are not uploaded while the light is clean, so the plane stays lit and the
    // count stays at 1.
    run->frame(&frameStep);
    EXPECT_FALSE(light->lightDirty);
    EXPECT_TRUE(pixelNear(readPixel(160, 120), kLit));
    EXPECT_EQ(uploadedLightCount(shader), 1);

    // Moving it makes it dirty: the new values reach the program.
    light->firstParent()->translate(0, 0, 40, false);
    run->frame(&frameStep);
    EXPECT_TRUE(pixelNear(readPixel(160, 120), kBlack));
}

// A program linked after the lights were last uploaded must still receive them even though no
// light is dirty.
TEST_F(LightingGl, ProgramLinkedWhileTheLightsAreCleanStillReceivesThem) {
    addPlane(makeDiffuseShader(), {0, 0, 10}, 400);
    PointLight* light = addLight({0, 0, 10000});
    run->frame(&frameStep);
    ASSERT_FALSE(light->lightDirty);

    // A second plane with a shader of its own, first drawn in a clean frame.
    ComponentShaderBase* late = makeDiffuseShader();
    // This 100-unit plane covers the centre pixel, while (3, 3) lies outside it and reads only the
    // first plane.
    addPlane(late, {0, 0, 5}, 100);
    run->frame(&frameStep);
    EXPECT_TRUE(pixelNear(readPixel(160, 120), kLit));

    // Re-linked after an unload, again in a clean frame.
    late->unload();
    late->load();
    run->frame(&frameStep);
    EXPECT_FALSE(light->lightDirty);
    EXPECT_TRUE(pixelNear(readPixel(160, 120), kLit));
    EXPECT_TRUE(pixelNear(readPixel(3, 3), kLit));
}

// Seven lights are added, but only five are uploaded. Five lights of 0.5 facing the plane push the
// colour to full white.
TEST_F(LightingGl, LightCountIsCappedAtTheFiveOfTheShaderArrays) {
    ComponentShaderBase* shader = makeDiffuseShader();
    addPlane(shader, {0, 0, 10}, 400);
    for (int i = 0; i < 7; ++i) addLight({0, 0, 10000});
    run->frame(&frameStep);
    EXPECT_EQ(uploadedLightCount(shader), 5);
    // Five lights in front, each adding its own gamma-corrected sum.
    EXPECT_TRUE(pixelNear(readPixel(160, 120), {255, 255, 255, 255}));
}

// With the Phong component added and no materials, the pixel is black and numMaterials reads 0,
// yet the light count is still uploaded as 1.
TEST_F(LightingGl, PhongWithoutMaterialsDrawsBlackAndUploadsNoMaterial) {
    auto* phong = new ComponentShaderBase(true);
    phong->components.push_back(new ShaderComponentMVP(phong));
    phong->components.push_back(new ShaderComponentTexture(phong));
    phong->components.push_back(new ShaderComponentDiffuse(phong));
    phong->components.push_back(new ShaderComponentPhong(phong));
    phong->compileShader();
    addPlane(phong, {0, 0, 10}, 400);
    addLight({0, 0, 10000});
    run->frame(&frameStep);
    EXPECT_TRUE(pixelNear(readPixel(160, 120), kBlack)) << "the Diffuse part is compiled out";
    GLint materials = -1;
    glGetUniformiv(phong->programId, glGetUniformLocation(phong->programId, "numMaterials"), &materials);
    EXPECT_EQ(materials, 0);
    EXPECT_EQ(uploadedLightCount(phong), 1);
}

TEST_F(LightingGl, NothingIsUploadedForARenderableThatIsNotAMesh) {
    ComponentShaderBase* shader = makeDiffuseShader();
    // The manual reference taken here keeps the shader alive for the direct load, and the release
    // at the end balances it.
    ++shader->referenceCount;
    shader->load();
    glUseProgram(shader->programId);
    glUniform1i(shader->numLightsLocation, 3);
    std::vector<Light*> lights;
    RenderOptions options;
    options.shader = shader;
    options.lights = &lights;
    Plane notAMesh(glm::vec3(0.0f), 1.0f);
    // A renderable that is not a mesh returns false and leaves the count at the 3 set above. With
    // no light list the call returns false too, and an empty list on a mesh uploads a count of 0.
    EXPECT_FALSE(configureLights(&options, &notAMesh));
    EXPECT_EQ(uploadedLightCount(shader), 3);
    options.lights = nullptr;
    EXPECT_FALSE(configureLights(&options, notAMesh.mesh));
    EXPECT_EQ(uploadedLightCount(shader), 3);
    options.lights = &lights;
    EXPECT_TRUE(configureLights(&options, notAMesh.mesh));
    EXPECT_EQ(uploadedLightCount(shader), 0);
    shader->release();
}
}  // namespace
