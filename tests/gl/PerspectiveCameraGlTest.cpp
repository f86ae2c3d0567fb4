#include <gtest/gtest.h>

#include <vector>

#include "core/Step.h"
#include "core/Transform.h"
#include "render/PerspectiveCamera.h"
#include "support/GlContext.h"

namespace {
class PerspectiveCameraGl : public GlTest {};
}  // namespace

TEST_F(PerspectiveCameraGl, ProjectionUsesTheWindowAspect) {
    PerspectiveCamera cam;
    glm::mat4 m = cam.getProjectionMatrix();
    // 320 x 240: aspect 4/3; 1 / tan(30 degrees) = 1.7320508.
    EXPECT_NEAR(m[0][0], 1.2990381f, 1e-5f);
    EXPECT_NEAR(m[1][1], 1.7320508f, 1e-5f);
}

TEST_F(PerspectiveCameraGl, WorldToScreenThroughThePerspective) {
    // Camera at the origin looking along +x, right = +z, up = +y. A point 10
    // units ahead sits at clip depth (101/99) * 10 - 200/99 = 8.1818182,
    // which is returned without division by w.
    struct Row {
        glm::vec3 world;
        glm::vec3 screen;
    };
    const std::vector<Row> rows = {
        {{10, 0, 0}, {160, 120, 8.1818182f}},
        {{10, 5.7735027f, 0}, {160, 240, 8.1818182f}},    // 10 * tan(30 degrees): top edge
        {{10, 0, -7.6980036f}, {0, 120, 8.1818182f}},     // 10 / 1.2990381: left edge
    };
    Transform root;
    auto* cam = new PerspectiveCamera();
    root.addChild(cam, true);
    cam->update(&frameStep);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.world.x << "," << row.world.y << "," << row.world.z);
        glm::vec3 screen = cam->worldToScreen(row.world, kWindowWidth, kWindowHeight);
        EXPECT_NEAR(screen.x, row.screen.x, 1e-3f);
        EXPECT_NEAR(screen.y, row.screen.y, 1e-3f);
        EXPECT_NEAR(screen.z, row.screen.z, 1e-4f);
    }
}
