/*
 * Tests PointLight: the values its constructor sets, and how update sets lightDirty whenever the
 * light's world position differs from the one it last stored, including when an ancestor moves. A
 * static object clears Transform::staticsPending before any test builds a Transform.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/Step.h"
#include "core/Transform.h"
#include "render/PointLight.h"

namespace {
struct NoGlStatics {
    // Runs during static initialisation, before main and so before any test.
    NoGlStatics() { Transform::staticsPending = false; }
} noGlStatics;

void expectVec3(glm::vec3 actual, glm::vec3 expected) {
    // EXPECT_FLOAT_EQ allows a few units in the last place, enough for 4.001f taken through
    // matrices.
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}
}  // namespace

TEST(Light, PointLightFieldsAndDefaults) {
    // Arguments are the intensities, the ambient coefficient, the attenuation and the cutoff, as
    // the checks below read them back.
    PointLight light({1, 0.5f, 0.25f}, 0, 0.001f, -1);
    expectVec3(light.intensities, {1, 0.5f, 0.25f});
    EXPECT_EQ(light.ambientCoefficient, 0.0f);
    EXPECT_EQ(light.attenuation, 0.001f);
    EXPECT_EQ(light.cutoff, -1.0f);
    EXPECT_EQ(light.coneAngle, 360.0f);
    expectVec3(light.coneDirection, {0, 0, 0});
    EXPECT_EQ(light.type, 0);
    EXPECT_TRUE(light.lightDirty);
    expectVec3(light.lastWorldPos, {0, 0, 0});
}

TEST(Light, DirtyFlagFollowsWorldPosition) {
    // root -> mid -> wrapper -> light. The world position is the wrapper's
    // translation taken through the cumulative matrix of mid's parent (root).
    Transform root;
    auto* mid = new Transform();
    root.addChild(mid, false);
    auto* light = new PointLight({1, 1, 1}, 0, 0.001f, -1);
    // With true, addChild returns a wrapper Transform placed between mid and the light, and moving
    // the wrapper moves the light.
    Transform* wrapper = mid->addChild(light, true);
    wrapper->translate(2, 3, 4, false);
    // Built before it was placed: it starts at the origin.
    expectVec3(light->lastWorldPos, {0, 0, 0});

    struct Row {
        const char* name;
        std::function<void()> change;
        bool dirty;
        glm::vec3 position;
    };
    // A move of 0.001 is enough to mark the light dirty. Moving root by 10 shifts the world
    // position to x = 12 without touching the wrapper.
    const std::vector<Row> rows = {
        {"first update after placement", [] {}, true, {2, 3, 4}},
        {"standing still", [] {}, false, {2, 3, 4}},
        {"moved by a tiny amount", [&] { wrapper->translate(0, 0, 0.001f); }, true, {2, 3, 4.001f}},
        {"standing still again", [] {}, false, {2, 3, 4.001f}},
        {"ancestor moved", [&] { root.translate(10, 0, 0); }, true, {12, 3, 4.001f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clearing the flag before each change isolates the rows, so dirty reflects only that
        // row's update.
        light->lightDirty = false;  // as the scene does after each frame
        row.change();
        light->update(&frameStep);
        EXPECT_EQ(light->lightDirty, row.dirty);
        expectVec3(light->lastWorldPos, row.position);
    }
}

TEST(Light, UnloadOnlyMarksDirty) {
    PointLight light({1, 1, 1}, 0, 0, 0);
    light.load();
    light.lightDirty = false;
    light.unload();
    EXPECT_TRUE(light.lightDirty);
    // unload leaves the light and its child transform loaded; only lightDirty changes.
    EXPECT_TRUE(light.loaded);
    EXPECT_TRUE(light.childTransform->loaded);
}
