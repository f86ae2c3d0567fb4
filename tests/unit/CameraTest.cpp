/*
 * Checks the perspective and orthographic cameras by pushing world points through their view and
 * projection matrices and comparing the results with hand-worked clip, screen and view
 * coordinates. Placed puts each camera under a wrapper Transform in a fresh tree, and the tests
 * move that wrapper to move the camera. Perspective update is driven with the global frameStep and
 * turns toward the yaw/pitch orientation by a share scaled by the global
 * currentDeltaTimeCorrection, which CorrectionGuard sets per row. The global noGlStatics clears
 * Transform::staticsPending during static initialisation, before any test builds a Transform.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "core/Step.h"
#include "core/Transform.h"
#include "render/OrthographicCamera.h"
#include "render/PerspectiveCamera.h"

namespace {
// Only one instance is ever made, noGlStatics below. Because it is a namespace-scope object, its
// constructor runs before main and so before any test body.
struct NoGlStatics {
    NoGlStatics() { Transform::staticsPending = false; }
} noGlStatics;

// Absolute tolerance for the float checks; rows that must match bit for bit pass 0.0f instead.
constexpr float kTol = 1e-5f;

// Checks each component on its own with EXPECT_NEAR, so a failure names the one axis that is off
// and the test goes on.
void expectVec3(glm::vec3 actual, glm::vec3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Compared as (w, x, y, z).
void expectQuat(glm::quat actual, glm::quat expected, float tol = kTol) {
    // A quaternion and its negation are the same rotation but fail this check, so rows must give
    // the sign the code produces.
    EXPECT_NEAR(actual.w, expected.w, tol);
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Sets the frame's time correction for one test and restores the start value.
class CorrectionGuard {
public:
    // The destructor writes 1.0, the value the other tests run with, so a row's correction does
    // not carry into the next row or test.
    explicit CorrectionGuard(double value) { currentDeltaTimeCorrection = value; }
    ~CorrectionGuard() { currentDeltaTimeCorrection = 1.0; }
};

// A scene root with the camera placed under a wrapper Transform at `at`.
struct Placed {
    // root is a member, so it lives exactly as long as the Placed; wrapper and camera point into
    // its tree and are used only within that lifetime.
    Transform root;
    Transform* wrapper;
    Camera* camera;

    Placed(Camera* cam, glm::vec3 at) : camera(cam) {
        // addChild returns the Transform the camera sits under; every test here positions the
        // camera by moving that wrapper, not the camera itself.
        wrapper = root.addChild(cam, true);
        wrapper->translate(at, false);
    }
};

// Counts update calls so a test can see whether a camera passes its update on to the children of
// its childTransform.
class UpdateProbe : public virtual NodeChild, public virtual NodeUpdatable {
public:
    int updates = 0;
    void update(Step*) override { ++updates; }
};
}  // namespace

// Before any update the rotated vectors equal the local ones: the camera looks along +x with +y
// up, and right is forward × up = (1,0,0) × (0,1,0) = (0,0,1).
TEST(Camera, PerspectiveDefaults) {
    PerspectiveCamera cam;
    expectVec3(cam.forwardVectorLocal, {1, 0, 0});
    expectVec3(cam.forwardVectorRotated, {1, 0, 0});
    expectVec3(cam.upVectorLocal, {0, 1, 0});
    expectVec3(cam.upVectorRotated, {0, 1, 0});
    expectVec3(cam.rightVectorLocal, {0, 0, 1});
    expectVec3(cam.rightVectorRotated, {0, 0, 1});
    EXPECT_EQ(cam.fieldOfView, 60.0f);
    EXPECT_EQ(cam.pitch, 0.0f);
    EXPECT_EQ(cam.yaw, 0.0f);
    EXPECT_EQ(cam.nearClip, 1.0f);
    EXPECT_EQ(cam.farClip, 100.0f);
    EXPECT_FLOAT_EQ(cam.interpolation, 0.15f);
    expectQuat(cam.lastOrientation, glm::quat(1, 0, 0, 0), 0.0f);
    expectVec3(cam.lookAtSpot, {0, 0, 0}, 0.0f);
    expectVec3(cam.lookAtOffset, {0, 0, 0}, 0.0f);
}

// The arguments run left, right, bottom, top, near, far; unlike the perspective camera, this one
// looks along +z with right at +x.
TEST(Camera, OrthographicConstructorFixesDirections) {
    OrthographicCamera cam(-64, 64, -36, 36, -10, 100);
    EXPECT_EQ(cam.left, -64.0f);
    EXPECT_EQ(cam.right, 64.0f);
    EXPECT_EQ(cam.bottom, -36.0f);
    EXPECT_EQ(cam.top, 36.0f);
    EXPECT_EQ(cam.nearClip, -10.0f);
    EXPECT_EQ(cam.farClip, 100.0f);
    expectVec3(cam.forwardVectorRotated, {0, 0, 1});
    expectVec3(cam.rightVectorRotated, {1, 0, 0});
    expectVec3(cam.upVectorRotated, {0, 1, 0});
}

TEST(Camera, OrthographicMapsBoxToClipCube) {
    // The game's camera: 128 x 72 units around P, world z from P.z - 10 to P.z + 100.
    // Depth: view z = -(z - P.z); ndc z = -2/110 * view z - 90/110.
    struct Row {
        glm::vec3 camPos;
        glm::vec3 world;
        glm::vec3 ndc;
    };
    // x and y map linearly from the camera position, for example (74 - 10) / 64 = 1 and (41 - 5) /
    // 36 = 1. The z = -20 row lands at -130/110, outside the cube, because the matrices do not
    // clip.
    const std::vector<Row> rows = {
        {{0, 0, 0}, {64, 36, 0}, {1, 1, -90.0f / 110}},
        {{0, 0, 0}, {-64, -36, 0}, {-1, -1, -90.0f / 110}},
        {{0, 0, 0}, {64, -36, 0}, {1, -1, -90.0f / 110}},
        {{0, 0, 0}, {0, 0, 50}, {0, 0, 10.0f / 110}},
        {{0, 0, 0}, {0, 0, -20}, {0, 0, -130.0f / 110}},
        {{0, 0, 0}, {0, 0, -10}, {0, 0, -1}},
        {{0, 0, 0}, {0, 0, 100}, {0, 0, 1}},
        {{10, 5, 3}, {74, 41, 3}, {1, 1, -90.0f / 110}},
        {{10, 5, 3}, {-54, -31, 53}, {-1, -1, 10.0f / 110}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "camera at " << row.camPos.x << "," << row.camPos.y << " world "
                                        << row.world.x << "," << row.world.y << "," << row.world.z);
        // A fresh camera and tree for each row, so no row sees an earlier row's placement.
        Placed placed(new OrthographicCamera(-64, 64, -36, 36, -10, 100), row.camPos);
        glm::vec4 clip = placed.camera->getProjectionMatrix() * placed.camera->getViewMatrix() * glm::vec4(row.world, 1);
        // An orthographic projection leaves w at 1, so clip xyz already equals normalised device
        // coordinates with no divide.
        EXPECT_FLOAT_EQ(clip.w, 1.0f);
        expectVec3(glm::vec3(clip), row.ndc);
    }
}

TEST(Camera, OrthographicViewFollowsTheMovedTransform) {
    // The camera is placed at the origin and then moved to (-64, -36, 0). The world origin is now
    // 64 right of and 36 above the camera, which is the box's top-right corner, so the view matrix
    // must reflect the move.
    Placed placed(new OrthographicCamera(-64, 64, -36, 36, -10, 100), {0, 0, 0});
    placed.wrapper->translate(-64, -36, 0, false);
    glm::vec4 clip = placed.camera->getProjectionMatrix() * placed.camera->getViewMatrix() * glm::vec4(0, 0, 0, 1);
    expectVec3(glm::vec3(clip), {1, 1, -90.0f / 110});
}

TEST(Camera, WorldToScreenScalesToTheWindowAndKeepsClipDepth) {
    struct Row {
        glm::vec3 world;
        glm::vec3 screen;
    };
    // Screen coordinates are (ndc + 1) / 2 times the window size, with y growing upward. For
    // example, (32, -18) gives ndc (0.5, -0.5) and so (600, 150) in an 800 x 600 window; z is the
    // clip depth, unchanged.
    const std::vector<Row> rows = {
        {{0, 0, 0}, {400, 300, -90.0f / 110}},
        {{64, 36, 0}, {800, 600, -90.0f / 110}},
        {{-64, -36, 0}, {0, 0, -90.0f / 110}},
        {{32, -18, 50}, {600, 150, 10.0f / 110}},
    };
    Placed placed(new OrthographicCamera(-64, 64, -36, 36, -10, 100), {0, 0, 0});
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.world.x << "," << row.world.y << "," << row.world.z);
        // The tolerance is 1e-4 rather than kTol because the results reach hundreds, where float
        // spacing is coarser.
        expectVec3(placed.camera->worldToScreen(row.world, 800, 600), row.screen, 1e-4f);
    }
}

TEST(Camera, CalcOrientationAppliesYawThenPitch) {
    // Yaw turns about +y, pitch about +z; the pitch acts in the yawed frame.
    struct Row {
        float yaw;
        float pitch;
        glm::vec3 forward;
        glm::vec3 right;
    };
    // Yaw 90 turns +x to -z and +z to +x. In the (90, 90) row, pitch first lifts forward to +y and
    // leaves right at +z; then yaw moves right to +x and leaves forward at +y.
    const std::vector<Row> rows = {
        {0, 0, {1, 0, 0}, {0, 0, 1}},
        {90, 0, {0, 0, -1}, {1, 0, 0}},
        {0, 90, {0, 1, 0}, {0, 0, 1}},
        {90, 90, {0, 1, 0}, {1, 0, 0}},
        {-90, 0, {0, 0, 1}, {-1, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "yaw " << row.yaw << " pitch " << row.pitch);
        PerspectiveCamera cam;
        cam.yaw = row.yaw;
        cam.pitch = row.pitch;
        // calcOrientation is called without any update or placement in a tree, on a fresh camera
        // with only yaw and pitch set.
        glm::quat q = cam.calcOrientation();
        expectVec3(q * cam.forwardVectorLocal, row.forward);
        expectVec3(q * cam.rightVectorLocal, row.right);
    }
}

TEST(Camera, PerspectiveUpdateTurnsAShareOfTheRemainingAngle) {
    struct Row {
        const char* name;
        glm::quat start;  // (w, x, y, z)
        float yaw;
        float pitch;
        double correction;
        glm::quat expected;
    };
    const std::vector<Row> rows = {
        {"at rest", {1, 0, 0, 0}, 0, 0, 1.0, {1, 0, 0, 0}},
        // 15 % of 90 degrees about +y: 13.5 degrees, half-angle 6.75.
        {"yaw full frame", {1, 0, 0, 0}, 90, 0, 1.0, {0.99306846f, 0, 0.11753740f, 0}},
        // Half the frame time: 7.5 % of 90 degrees, half-angle 3.375.
        {"yaw half frame", {1, 0, 0, 0}, 90, 0, 0.5, {0.99826561f, 0, 0.05887080f, 0}},
        {"pitch full frame", {1, 0, 0, 0}, 0, 90, 1.0, {0.99306846f, 0, 0, 0.11753740f}},
        // 200 degrees about +y is -160 the short way round: 15 % back gives
        // -136 degrees, reached as the negated quaternion (-cos 68, sin 68 y).
        {"turn the short way", {-0.17364818f, 0, 0.98480775f, 0}, 0, 0, 1.0, {-0.37460659f, 0, 0.92718385f, 0}},
        // Within the linear threshold: 2 + (1 - 2) * 0.15, left unnormalised.
        {"linear blend", {2, 0, 0, 0}, 0, 0, 1.0, {1.85f, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new guard for each row; its destructor resets the correction at the end of each
        // iteration.
        CorrectionGuard guard(row.correction);
        auto* cam = new PerspectiveCamera();
        Placed placed(cam, {0, 0, 0});
        // The start orientation is written straight to childTransform, and update turns from it
        // toward calcOrientation.
        cam->childTransform->setOrientation(row.start);
        cam->yaw = row.yaw;
        cam->pitch = row.pitch;
        cam->update(&frameStep);
        // lastOrientation holds the orientation from before this update, copied unchanged, hence
        // the zero tolerance.
        expectQuat(cam->lastOrientation, row.start, 0.0f);
        expectQuat(cam->childTransform->orientation, row.expected);
        // Expected false in every row, including the at-rest row, whose orientation stays the
        // identity.
        EXPECT_FALSE(cam->childTransform->isIdentity);
    }
}

TEST(Camera, PerspectiveFollowsYawOverSuccessiveUpdates) {
    // Turned angle after each update: 13.5, 13.5 + 0.15 * 76.5, and so on.
    const std::vector<float> angles = {13.5f, 24.975f, 34.72875f};
    // The correction is set even at 1.0 so that the share per update is a fixed 15 %.
    CorrectionGuard guard(1.0);
    auto* cam = new PerspectiveCamera();
    // The camera is placed away from the origin so that lookAtSpot is seen to be the position plus
    // the rotated forward vector, not forward alone.
    Placed placed(cam, {2, 3, 4});
    cam->yaw = 90;
    float previous = 0;
    // Each update turns 15 % of what remains: 24.975 = 13.5 + 0.15 * (90 - 13.5), and 34.72875 =
    // 24.975 + 0.15 * (90 - 24.975).
    for (float angle : angles) {
        SCOPED_TRACE(angle);
        cam->update(&frameStep);
        float rad = angle * 0.017453292f;
        float prevRad = previous * 0.017453292f;
        // lastOrientation lags one update behind: the identity on the first pass, then the
        // previous angle about +y.
        expectQuat(cam->lastOrientation, {std::cos(prevRad / 2), 0, std::sin(prevRad / 2), 0});
        // Rotating (1, 0, 0) by the angle about +y gives (cos, 0, -sin); right (0, 0, 1) gives
        // (sin, 0, cos), and up stays +y.
        expectVec3(cam->forwardVectorRotated, {std::cos(rad), 0, -std::sin(rad)});
        expectVec3(cam->rightVectorRotated, {std::sin(rad), 0, std::cos(rad)});
        expectVec3(cam->upVectorRotated, {0, 1, 0});
        expectVec3(cam->lookAtSpot, glm::vec3(2, 3, 4) + glm::vec3(std::cos(rad), 0, -std::sin(rad)));
        previous = angle;
    }
}

TEST(Camera, PerspectiveViewLooksAtTheSpotOfTheLastUpdate) {
    // After an update at the origin the spot is (1, 0, 0). Each row gives where
    // the camera is moved afterwards, the offset, and the centre it then looks at.
    struct Row {
        glm::vec3 moveTo;
        glm::vec3 offset;
        glm::vec3 centre;
    };
    const std::vector<Row> rows = {
        {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}},
        {{0, 0, 1}, {0, 0, 0}, {1, 0, 0}},
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.moveTo.z << " " << row.offset.z);
        auto* cam = new PerspectiveCamera();
        Placed placed(cam, {0, 0, 0});
        // This update fixes the spot; the later move and offset change only the view matrix, which
        // is read without another update.
        cam->update(&frameStep);
        expectVec3(cam->lookAtSpot, {1, 0, 0});
        placed.wrapper->translate(row.moveTo, false);
        cam->lookAtOffset = row.offset;
        glm::vec3 eye = row.moveTo;
        float distance = glm::length(row.centre - eye);
        // A look-at view puts the centre on the -z axis at its distance from the eye. For the
        // moved row the eye is (0, 0, 1) and the centre (1, 0, 0), so z is -sqrt 2.
        glm::vec4 centreInView = cam->getViewMatrix() * glm::vec4(row.centre, 1);
        expectVec3(glm::vec3(centreInView), {0, 0, -distance});
        glm::vec4 eyeInView = cam->getViewMatrix() * glm::vec4(eye, 1);
        // The eye maps to the origin even in the offset row, so the offset moves the centre only,
        // not the eye.
        expectVec3(glm::vec3(eyeInView), {0, 0, 0});
    }
}

TEST(Camera, NewPerspectiveCameraLooksAlongXWithYUp) {
    auto* cam = new PerspectiveCamera();
    Placed placed(cam, {2, 3, 4});
    // Yaw and pitch are 0, so the update leaves the identity orientation and puts the spot one
    // unit along +x from (2, 3, 4).
    cam->update(&frameStep);
    expectQuat(cam->childTransform->orientation, {1, 0, 0, 0});
    expectVec3(cam->lookAtSpot, {3, 3, 4});
    // View axes: right = world +z, up = world +y, looking along world +x.
    struct Row {
        glm::vec3 world;
        glm::vec3 view;
    };
    // (7, 3, 4) is 5 units ahead of the eye, so its view z is -5; one unit along world +y or +z
    // becomes one unit of view up or right.
    const std::vector<Row> rows = {
        {{7, 3, 4}, {0, 0, -5}},
        {{2, 4, 4}, {0, 1, 0}},
        {{2, 3, 5}, {1, 0, 0}},
    };
    for (const Row& row : rows) {
        expectVec3(glm::vec3(cam->getViewMatrix() * glm::vec4(row.world, 1)), row.view);
    }
}

TEST(Camera, PerspectiveProjectionForWindowSize) {
    // 1 / tan(30 degrees) = 1.7320508; [0][0] divides it by the aspect.
    struct Row {
        unsigned width;
        unsigned height;
        float fov;
        float nearClip;
        float farClip;
        float xScale;
        float yScale;
        float depthScale;
        float depthOffset;
    };
    // In the first row the aspect is 1280 / 720 = 1.7778, so 1.7320508 / 1.7778 = 0.97428. The
    // depth terms are -(f + n) / (f - n) and -2fn / (f - n): 101/99 and 200/99 for 1 and 100, and
    // 1.1 and 1.05 for 0.5 and 10.5. The 800 x 0 row shows that a zero height alone is enough to
    // fall back to aspect 1.
    const std::vector<Row> rows = {
        {1280, 720, 60, 1, 100, 0.97427858f, 1.7320508f, -101.0f / 99, -200.0f / 99},
        {320, 240, 60, 1, 100, 1.2990381f, 1.7320508f, -101.0f / 99, -200.0f / 99},
        {10, 10, 90, 0.5f, 10.5f, 1, 1, -1.1f, -1.05f},
        // A minimised window has no size: aspect 1 rather than a matrix of NaNs.
        {0, 0, 60, 1, 100, 1.7320508f, 1.7320508f, -101.0f / 99, -200.0f / 99},
        {800, 0, 60, 1, 100, 1.7320508f, 1.7320508f, -101.0f / 99, -200.0f / 99},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << "x" << row.height << " fov " << row.fov);
        PerspectiveCamera cam;
        cam.fieldOfView = row.fov;
        cam.nearClip = row.nearClip;
        cam.farClip = row.farClip;
        glm::mat4 m = cam.projectionForSize(row.width, row.height);
        EXPECT_NEAR(m[0][0], row.xScale, kTol);
        EXPECT_NEAR(m[1][1], row.yScale, kTol);
        EXPECT_NEAR(m[2][2], row.depthScale, kTol);
        EXPECT_NEAR(m[3][2], row.depthOffset, kTol);
        // m[2][3] = -1 with m[3][3] = 0 makes clip w the negated view z, the divide that gives
        // perspective.
        EXPECT_EQ(m[2][3], -1.0f);
        EXPECT_EQ(m[3][3], 0.0f);
    }
}

TEST(Camera, UpdateReachesTheChildTransform) {
    // Both camera kinds are made, so the update reaching the children of childTransform is checked
    // for each.
    const std::vector<std::function<Camera*()>> makers = {
        [] { return new OrthographicCamera(-1, 1, -1, 1, -1, 1); },
        [] { return new PerspectiveCamera(); },
    };
    for (const auto& make : makers) {
        // Deleted through the Camera base at the end of each pass.
        std::unique_ptr<Camera> cam(make());
        auto* probe = new UpdateProbe();
        cam->childTransform->addChild(probe, false);
        cam->update(&frameStep);
        // Exactly one: a single update on the camera must update the probe once, not zero times or
        // twice.
        EXPECT_EQ(probe->updates, 1);
    }
}
