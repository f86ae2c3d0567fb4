/*
 * Runs a real GL context and real Bullet worlds against the engine's NodeBulletBody, BulletWorld
 * and BulletDebugDrawer. The BulletGl fixture makes fresh GL state and a fresh world for each
 * test. The world has gravity (0, -10, 0), and drawing goes into an off-screen StandardFrameBuffer
 * cleared to opaque black. Bodies come from bodyNode: it turns a list of points into a mesh, makes
 * a convex hull collider from it and then creates a rigid body at internalPos. Some tests point
 * the fixture's world member at a world of their own for a moment, so that bodyNode builds into
 * that world, and restore it before TearDown deletes whatever it holds. Drawing tests check
 * results by reading pixels back or by querying GL state after a draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/MatrixStack.h"
#include "core/RenderOptions.h"
#include "core/Step.h"
#include "core/Transform.h"
#include "physics/BulletDebugDrawer.h"
#include "physics/BulletWorld.h"
#include "physics/NodeBulletBody.h"
#include "render/StandardFrameBuffer.h"
#include "render/TriMesh.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderComponentMVP.h"
#include "render/shader/ShaderComponentTexture.h"
#include "support/GlContext.h"
#include "support/GpuTestHelpers.h"
#include "support/LogCapture.h"

namespace {

// Reads the current GL line width so tests can see the width the drawer sets and whether the
// earlier width is put back afterwards.
GLfloat lineWidth() {
    GLfloat width = 0.0f;
    glGetFloatv(GL_LINE_WIDTH, &width);
    return width;
}

// The target duration is fixed at 1/60 s and only the delta varies. The world test shows that a
// delta of 0.001 takes no sub-step at all.
Step stepOf(double deltaTime) {
    Step step;
    step.targetFrameDuration = 1.0 / 60.0;
    step.deltaTime = deltaTime;
    return step;
}

// The eight corners of a unit cube centred on the origin. Its hull is the cube itself, so a ray
// coming down from +z through a point within 0.5 of its centre meets the top face at z = 0.5.
const std::vector<btVector3> kCube = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                                      {-0.5f, 0.5f, -0.5f},  {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                      {0.5f, 0.5f, 0.5f},    {-0.5f, 0.5f, 0.5f}};

// The square from (-0.5, -0.5) to (0.5, 0.5) at z = 0, corner after corner,
// so the hull's edges are the square's sides.
const std::vector<btVector3> kSquare = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f},
                                        {-0.5f, 0.5f, 0.0f}};

class BulletGl : public GlTest {
protected:
    // Created in SetUp. TearDown deletes it only after unbinding it.
    StandardFrameBuffer* frameBuffer = nullptr;
    MatrixStack stack;
    RenderOptions options;
    // TearDown deletes whatever this points to. A test that deletes the world itself sets this to
    // nullptr, so the second delete does nothing.
    BulletWorld* world = nullptr;

    void SetUp() override {
        GlTest::SetUp();
        frameBuffer = new StandardFrameBuffer(true);
        // Binding the frame buffer sends draws and readPixel calls to it.
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer->frameBufferId);
        glViewport(0, 0, kWindowWidth, kWindowHeight);
        glDisable(GL_SCISSOR_TEST);
        // With blending off, a pixel read back equals the colour drawn, so pixelNear can compare
        // it directly.
        glDisable(GL_BLEND);
        // Pixels that nothing draws on are expected to read {0, 0, 0, 255}.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Gives the width cases a known starting value. Test bodies also change the width.
        glLineWidth(1.0f);
        // WorldGravityIsSet reads this value back from the Bullet world.
        world = new BulletWorld(0.0f, -10.0f, 0.0f);
    }

    void TearDown() override {
        // The world is deleted first, while the GL objects still exist.
        delete world;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        delete frameBuffer;
        // Undoes the program, width and depth changes that drawing tests leave, so they do not
        // carry over into the next test.
        glUseProgram(0);
        glLineWidth(1.0f);
        glDisable(GL_DEPTH_TEST);
    }

    // A node with a body on the convex hull of the points; the caller deletes it.
    NodeBulletBody* bodyNode(const std::vector<btVector3>& points, float mass, btVector3 at = {0, 0, 0}) {
        auto* mesh = new TriMesh();
        // Only the positions reach the hull, as ColliderIsTheConvexHullOfTheMeshVertices shows.
        // The other vertex fields get fixed values.
        for (const btVector3& p : points) mesh->vertices.emplace_back(p.x(), p.y(), p.z(), 1, 1, 1, 1, 0, 0, 0, 0, 0);
        auto* node = new NodeBulletBody(world);
        node->setColliderAsMesh(mesh);
        // The mesh can go at once, because the hull keeps its own copy of the points. The first
        // test reads the points back after deleting its mesh.
        delete mesh;
        // createRigidBody places the body at internalPos, so internalPos has to be set before that
        // call.
        node->internalPos = at;
        // Group and mask 0x7fff share bits with each other and with the default filters of a
        // ClosestRayResultCallback. Bodies made here therefore meet each other and are seen by the
        // ray tests.
        node->createRigidBody(mass, 0x7fff, 0x7fff);
        return node;
    }
};

// ------------------------------------------------------------ NodeBulletBody

TEST_F(BulletGl, ColliderIsTheConvexHullOfTheMeshVertices) {
    NodeBulletBody node(world);
    auto* mesh = new TriMesh();
    for (const btVector3& p : kCube) mesh->vertices.emplace_back(p.x(), p.y(), p.z(), 1, 1, 1, 1, 0, 0, 0, 0, 0);
    node.setColliderAsMesh(mesh);
    // Keeps the first shape so the test can show that the second call made a new one.
    btCollisionShape* first = node.shape;
    node.setColliderAsMesh(mesh);
    delete mesh;

    // The old shape is left to the caller.
    EXPECT_NE(node.shape, first);
    // The test frees the replaced shape itself.
    delete first;
    auto* hull = dynamic_cast<btConvexHullShape*>(node.shape);
    ASSERT_NE(hull, nullptr);
    ASSERT_EQ(hull->getNumPoints(), 8);
    // The points come back unscaled and in the order the mesh gave them.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(hull->getUnscaledPoints()[i], kCube[static_cast<std::size_t>(i)]) << i;
    // Setting a collider alone creates no body.
    EXPECT_EQ(node.body, nullptr);
}

// A mass of 0 should give a static body; any other mass should give a dynamic one. The group and
// mask are passed through unchanged.
struct RigidBodyCase {
    const char* name;
    float mass;
    btVector3 start;
    short group;
    short mask;
    bool isStatic;
};

class BulletRigidBody : public BulletGl, public ::testing::WithParamInterface<RigidBodyCase> {};

// createRigidBody is expected to take internalPos as the origin and identity as the rotation. It
// should also set the user pointer back to the node (the ray test reads the node that way), reuse
// node.shape and add the body to the world.
TEST_P(BulletRigidBody, StartsAtInternalPosWithoutRotationInTheWorld) {
    const RigidBodyCase c = GetParam();
    NodeBulletBody node(world);
    auto* mesh = new TriMesh();
    for (const btVector3& p : kCube) mesh->vertices.emplace_back(p.x(), p.y(), p.z(), 1, 1, 1, 1, 0, 0, 0, 0, 0);
    node.setColliderAsMesh(mesh);
    delete mesh;
    node.internalPos = c.start;
    node.createRigidBody(c.mass, c.group, c.mask);

    ASSERT_NE(node.body, nullptr);
    EXPECT_EQ(node.body->getWorldTransform().getOrigin(), c.start);
    EXPECT_EQ(node.body->getWorldTransform().getRotation(), btQuaternion(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(node.body->getUserPointer(), &node);
    EXPECT_EQ(node.body->getCollisionShape(), node.shape);
    EXPECT_EQ(node.body->isStaticObject(), c.isStatic);
    EXPECT_EQ(node.body->getBroadphaseHandle()->m_collisionFilterGroup, c.group);
    EXPECT_EQ(node.body->getBroadphaseHandle()->m_collisionFilterMask, c.mask);
    EXPECT_EQ(world->world->getNumCollisionObjects(), 1);
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    // The expected inertia is whatever the shape itself computes for this mass. It stays at zero
    // for a static body.
    if (c.mass != 0.0f) node.shape->calculateLocalInertia(c.mass, inertia);
    const btVector3 actual = node.body->getLocalInertia();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], inertia[axis], 1e-4f) << axis;
    if (c.mass != 0.0f) {
        // A positive x component shows that a real inertia was set, not left at zero.
        EXPECT_GT(actual.x(), 0.0f);
    }
}

// The cases cover a static body placed away from the origin, a dynamic body whose group and mask
// are all bits (-1), and a heavier body elsewhere. The name lambda turns each case's name field
// into the test name.
INSTANTIATE_TEST_SUITE_P(Bodies, BulletRigidBody,
                         ::testing::Values(RigidBodyCase{"StaticAway", 0.0f, {3.0f, 4.0f, 0.0f}, 2, 5, true},
                                           RigidBodyCase{"DynamicAllBits", 1.0f, {0.0f, 0.0f, 0.0f}, -1, -1, false},
                                           RigidBodyCase{"HeavierElsewhere", 2.0f, {-1.0f, 0.0f, 7.0f}, 1, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a collider, createRigidBody logs exactly one warning and adds nothing to the world.
TEST_F(BulletGl, RigidBodyWithoutShapeIsRefused) {
    LogCapture log;
    NodeBulletBody node(world);
    node.createRigidBody(1.0f, 1, 1);
    EXPECT_EQ(node.body, nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_EQ(world->world->getNumCollisionObjects(), 0);
}

TEST_F(BulletGl, TranslatePhysicalMovesBodyAndTransform) {
    struct Move {
        btVector3 by;
        bool relative;
        btVector3 origin;
    };
    // A relative move adds to the current origin and an absolute move replaces it. Traced: 0+1 =
    // 1, 1+1 = 2, then set to (5,6,7), then (5,6,7)+(0,-1,1) = (5,5,8). The child transform
    // follows each step.
    const Move moves[] = {{{1, 0, 0}, true, {1, 0, 0}},
                          {{1, 0, 0}, true, {2, 0, 0}},
                          {{5, 6, 7}, false, {5, 6, 7}},
                          {{0, -1, 1}, true, {5, 5, 8}}};
    NodeBulletBody* node = bodyNode(kCube, 0.0f);
    for (const Move& m : moves) {
        node->translatePhysical(m.by.x(), m.by.y(), m.by.z(), m.relative);
        EXPECT_EQ(node->body->getWorldTransform().getOrigin(), m.origin);
        EXPECT_EQ(node->childTransform->translationVector, glm::vec3(m.origin.x(), m.origin.y(), m.origin.z()));
    }
    delete node;
}

TEST_F(BulletGl, TranslatePhysicalMovesABodyTakenOutOfTheWorld) {
    struct Move {
        btVector3 by;
        bool relative;
        btVector3 origin;
    };
    const Move moves[] = {{{1, 0, 0}, true, {1, 0, 0}}, {{0, 4, 0}, false, {0, 4, 0}}, {{2, 0, 0}, true, {2, 4, 0}}};
    NodeBulletBody* node = bodyNode(kCube, 0.0f);
    world->world->removeRigidBody(node->body);
    for (const Move& m : moves) {
        node->translatePhysical(m.by.x(), m.by.y(), m.by.z(), m.relative);
        EXPECT_EQ(node->body->getWorldTransform().getOrigin(), m.origin);
        EXPECT_EQ(node->childTransform->translationVector, glm::vec3(m.origin.x(), m.origin.y(), m.origin.z()));
    }
    EXPECT_EQ(world->world->getNumCollisionObjects(), 0);

    // Back in the world, its bounds are where it was moved to.
    world->world->addRigidBody(node->body);
    // Once re-added, a ray through (2, 4) hits the body and a ray through its first position, the
    // origin, misses it. So its broadphase bounds were moved along with it.
    for (const btVector3& through : {btVector3(2, 4, 0), btVector3(0, 0, 0)}) {
        const btVector3 from = through + btVector3(0, 0, 10);
        const btVector3 to = through - btVector3(0, 0, 10);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        world->world->rayTest(from, to, callback);
        EXPECT_EQ(callback.hasHit(), through == btVector3(2, 4, 0)) << through.x() << " " << through.y();
    }
    // Deleting the node takes its body out again, leaving the world empty.
    delete node;
    EXPECT_EQ(world->world->getNumCollisionObjects(), 0);
}

TEST_F(BulletGl, TranslatePhysicalWithoutBodyMovesTheStartOfTheBodyToCome) {
    NodeBulletBody node(world);
    // With no body yet, relative moves add up in internalPos and the child transform: (1,0,0) +
    // (1,2,0) = (2,2,0).
    node.translatePhysical(1.0f, 0.0f, 0.0f, true);
    node.translatePhysical(1.0f, 2.0f, 0.0f, true);
    EXPECT_EQ(node.internalPos, btVector3(2.0f, 2.0f, 0.0f));
    EXPECT_EQ(node.childTransform->translationVector, glm::vec3(2.0f, 2.0f, 0.0f));

    auto* mesh = new TriMesh();
    for (const btVector3& p : kCube) mesh->vertices.emplace_back(p.x(), p.y(), p.z(), 1, 1, 1, 1, 0, 0, 0, 0, 0);
    node.setColliderAsMesh(mesh);
    delete mesh;
    // The body created later starts where those moves left internalPos.
    node.createRigidBody(0.0f, 1, 1);
    EXPECT_EQ(node.body->getWorldTransform().getOrigin(), btVector3(2.0f, 2.0f, 0.0f));
}

TEST_F(BulletGl, UpdateCopiesPositionAndOrientation) {
    NodeBulletBody* node = bodyNode(kCube, 1.0f);
    btTransform placed;
    placed.setIdentity();
    // A quarter turn about z. Its quaternion has w = cos 45° = √0.5 and z = sin 45° = √0.5, which
    // is the value of h below.
    placed.setRotation(btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI));
    placed.setOrigin(btVector3(1.0f, 2.0f, 3.0f));
    node->body->setWorldTransform(placed);

    // update copies the body's origin into the child transform and internalPos, copies its
    // rotation into the orientation, and clears needsToUpdate.
    Step step = stepOf(1.0 / 60.0);
    node->update(&step);
    const float h = std::sqrt(0.5f);
    EXPECT_EQ(node->childTransform->translationVector, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(node->internalPos, btVector3(1.0f, 2.0f, 3.0f));
    const glm::quat q = node->childTransform->orientation;
    EXPECT_NEAR(q.w, h, 1e-6f);
    EXPECT_NEAR(q.z, h, 1e-6f);
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(q.y, 0.0f, 1e-6f);
    EXPECT_FALSE(node->needsToUpdate);
    delete node;
}

struct BulletLimitCase {
    const char* name;
    btVector3 maxVelocity;
    btVector3 in;
    btVector3 out;
};

class BulletVelocityLimit : public BulletGl, public ::testing::WithParamInterface<BulletLimitCase> {};

// Each case sets maxVelocity and a linear velocity, runs one update, and compares the velocity the
// body is left with against out.
TEST_P(BulletVelocityLimit, CutsEachAxisAsWritten) {
    const BulletLimitCase c = GetParam();
    NodeBulletBody* node = bodyNode(kCube, 1.0f);
    node->maxVelocity = c.maxVelocity;
    node->body->setLinearVelocity(c.in);
    Step step = stepOf(1.0 / 60.0);
    node->update(&step);
    EXPECT_EQ(node->body->getLinearVelocity(), c.out);
    delete node;
}

// A limit of -1 on every axis leaves the velocity as it is. With a limit of 2, -3 becomes -2 and 5
// becomes 2, while 1 stays as it is. A component over the limit is cut to the limit and keeps its
// sign.
INSTANTIATE_TEST_SUITE_P(
    Limits, BulletVelocityLimit,
    ::testing::Values(BulletLimitCase{"NoLimit", {-1, -1, -1}, {-30, 10, 50}, {-30, 10, 50}},
                      BulletLimitCase{"XAndZCut", {2, 2, 2}, {-3, 1, 5}, {-2, 1, 2}},
                      BulletLimitCase{"OnlyZLimited", {-1, -1, 2}, {-3, 1, 5}, {-3, 1, 2}},
                      BulletLimitCase{"YAndZCutNegative", {2, 2, 2}, {1, -3, -5}, {1, -2, -2}},
                      // Negative y and z limits are compared as written.
                      BulletLimitCase{"NegativeYZCutAll", {-1, -2, -3}, {0, 0.5f, -0.5f}, {0, -2, 3}},
                      // A negative x limit is compared by magnitude.
                      BulletLimitCase{"NegativeXUnder", {-2, -1, -1}, {1, 0, 0}, {1, 0, 0}},
                      BulletLimitCase{"NegativeXOver", {-2, -1, -1}, {-3, 0, 0}, {2, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletGl, SleepingBodyIsCopiedOnlyWhenItNeedsTo) {
    // Both the sleeping state and the disabled-simulation state go through the same three checks,
    // each with a fresh node.
    for (int state : {ISLAND_SLEEPING, DISABLE_SIMULATION}) {
        NodeBulletBody* node = bodyNode(kCube, 1.0f);
        node->body->forceActivationState(state);
        node->body->getWorldTransform().setOrigin(btVector3(1.0f, 0.0f, 0.0f));
        Step step = stepOf(1.0 / 60.0);
        // The first update of a new node copies the transform even though the body is not active,
        // and then clears needsToUpdate.
        node->update(&step);
        EXPECT_EQ(node->childTransform->translationVector, glm::vec3(1.0f, 0.0f, 0.0f)) << state;
        EXPECT_FALSE(node->needsToUpdate);

        node->body->getWorldTransform().setOrigin(btVector3(2.0f, 0.0f, 0.0f));
        // While the flag is clear, an inactive body's move is not copied.
        node->update(&step);
        EXPECT_EQ(node->childTransform->translationVector, glm::vec3(1.0f, 0.0f, 0.0f)) << state;

        // Setting the flag by hand makes the next update copy the transform again.
        node->needsToUpdate = true;
        node->update(&step);
        EXPECT_EQ(node->childTransform->translationVector, glm::vec3(2.0f, 0.0f, 0.0f)) << state;
        delete node;
    }
}

TEST_F(BulletGl, DestroyingTheNodeTakesItsBodyOutOfTheWorld) {
    NodeBulletBody* node = bodyNode(kCube, 1.0f);
    ASSERT_EQ(world->world->getNumCollisionObjects(), 1);
    // The node's destructor removes its body from the world.
    delete node;
    EXPECT_EQ(world->world->getNumCollisionObjects(), 0);
}

TEST_F(BulletGl, ANodeGivenItsWorldLaterLeavesTheWorldsOtherNodesListed) {
    // This node gets its world by assignment, not through the constructor. Deleting it must leave
    // the other node's body for the world to find.
    auto* late = new NodeBulletBody(nullptr);
    late->world = world;
    NodeBulletBody* listed = bodyNode(kCube, 1.0f);
    delete late;
    // Deleting the world is expected to take the listed node's body and clear that node's world
    // pointer. Setting world to nullptr keeps TearDown from deleting it a second time.
    delete world;
    world = nullptr;
    EXPECT_EQ(listed->body, nullptr) << "the world no longer knew the node it should take the body from";
    EXPECT_EQ(listed->world, nullptr);
    // Deleting the node after its world is gone has to work with both pointers already null.
    delete listed;
}

// ---------------------------------------------------------------- BulletWorld

TEST_F(BulletGl, WorldTakesAtMostOneFixedSubStepPerUpdate) {
    struct Case {
        double delta;
        float y;
    };
    // One sub-step of 1/60 s under gravity -10: v = -1/6, y = v / 60.
    const Case cases[] = {{0.001, 0.0f}, {1.0 / 60.0, -1.0f / 360.0f}, {0.5, -1.0f / 360.0f}};
    for (const Case& c : cases) {
        // Each case starts from a fresh world with the body at rest. bodyNode builds into the
        // fixture's world member, so that member is swapped in here.
        auto* stepped = new BulletWorld(0.0f, -10.0f, 0.0f);
        BulletWorld* kept = world;
        world = stepped;
        NodeBulletBody* node = bodyNode(kCube, 1.0f);
        Step step = stepOf(c.delta);
        // The world steps before the node's update, so the node copies the transform after the
        // step.
        stepped->update(&step);
        node->update(&step);
        EXPECT_NEAR(node->childTransform->translationVector.y, c.y, 1e-6f) << c.delta;
        delete node;
        delete stepped;
        // The fixture's world is restored before TearDown deletes it.
        world = kept;
    }
}

TEST_F(BulletGl, WorldGravityIsSet) { EXPECT_EQ(world->world->getGravity(), btVector3(0.0f, -10.0f, 0.0f)); }

TEST_F(BulletGl, WorldDeletesTheBodiesAndConstraintsStillInIt) {
    // Leak checking confirms the world frees what it still holds.
    btBoxShape shape(btVector3(0.5f, 0.5f, 0.5f));
    // The bodies, their motion states and the constraint below are handed to the world and never
    // deleted here.
    auto* kept = new BulletWorld(0.0f, -10.0f, 0.0f);
    btRigidBody* bodies[2];
    for (btRigidBody*& body : bodies) {
        btTransform start;
        start.setIdentity();
        btVector3 inertia(0, 0, 0);
        shape.calculateLocalInertia(1.0f, inertia);
        // Every body shares the stack-allocated shape, so the world has to be deleted before the
        // shape goes out of scope.
        body = new btRigidBody(1.0f, new btDefaultMotionState(start), &shape, inertia);
        kept->world->addRigidBody(body);
    }
    kept->world->addConstraint(new btPoint2PointConstraint(*bodies[0], *bodies[1], btVector3(1, 0, 0),
                                                           btVector3(-1, 0, 0)));
    EXPECT_EQ(kept->world->getNumConstraints(), 1);
    delete kept;
}

// Reads both of its bodies as it dies, in code the sanitizer sees (Bullet
// itself is not instrumented), and counts how often it was deleted.
class BodyReadingConstraint : public btPoint2PointConstraint {
public:
    // The pivots are (1,0,0) in A's frame and (-1,0,0) in B's frame.
    BodyReadingConstraint(int* deletions, btRigidBody& a, btRigidBody& b)
        : btPoint2PointConstraint(a, b, btVector3(1, 0, 0), btVector3(-1, 0, 0)), deletions(deletions) {}
    ~BodyReadingConstraint() override {
        // If either body were freed before this constraint, this read would touch freed memory
        // where the sanitizer can see it.
        massRead = getRigidBodyA().getInvMass() + getRigidBodyB().getInvMass();
        // The count lets each test check that the constraint died exactly once.
        ++*deletions;
    }
    // The sum is stored in a member, which gives the reads in the destructor a result that is
    // kept.
    float massRead = 0.0f;

private:
    int* deletions;
};

TEST_F(BulletGl, AConstraintGoesBeforeTheBodiesItJoinsWhicheverDiesFirst) {
    enum class First { World, BothNodes, OneNode };
    struct Row {
        std::string name;
        First first;
        // Such a constraint is also listed by both of its bodies.
        bool disablesCollisions;
    };
    const Row rows[] = {{"the world, then the nodes", First::World, false},
                        {"the world, then the nodes; bodies list it", First::World, true},
                        {"both nodes, then the world", First::BothNodes, false},
                        {"both nodes, then the world; bodies list it", First::BothNodes, true},
                        {"one node, then the world, then the other", First::OneNode, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both nodes are built into their own world through the swap. The fixture's world is
        // restored right away.
        auto* joined = new BulletWorld(0.0f, -10.0f, 0.0f);
        BulletWorld* kept = world;
        world = joined;
        NodeBulletBody* a = bodyNode(kCube, 1.0f);
        // With b at x = 2, the pivots meet: 0 + 1 = 1 and 2 - 1 = 1.
        NodeBulletBody* b = bodyNode(kCube, 1.0f, {2.0f, 0.0f, 0.0f});
        world = kept;
        int deletions = 0;
        // Bullet's second argument disables collisions between the linked bodies. It also makes
        // each body record a reference to the constraint.
        joined->world->addConstraint(new BodyReadingConstraint(&deletions, *a->body, *b->body),
                                     row.disablesCollisions);
        Step step = stepOf(1.0 / 60.0);
        // One step runs the constraint through the solver before teardown.
        joined->update(&step);

        switch (row.first) {
            // Deleting the world first deletes the constraint and clears both nodes' body
            // pointers. The nodes can then be deleted safely afterwards.
            case First::World:
                delete joined;
                EXPECT_EQ(deletions, 1);
                EXPECT_EQ(a->body, nullptr);
                EXPECT_EQ(b->body, nullptr);
                delete a;
                delete b;
                break;
            case First::BothNodes:
                // Deleting the first node has to delete the constraint and remove it from the
                // world and from the other body's references.
                delete a;
                EXPECT_EQ(deletions, 1);
                EXPECT_EQ(joined->world->getNumConstraints(), 0);
                EXPECT_EQ(b->body->getNumConstraintRefs(), 0);
                delete b;
                EXPECT_EQ(joined->world->getNumCollisionObjects(), 0);
                delete joined;
                break;
            case First::OneNode:
                // Here the constraint dies with b, and a's body then dies with the world.
                delete b;
                EXPECT_EQ(deletions, 1);
                EXPECT_EQ(joined->world->getNumConstraints(), 0);
                EXPECT_EQ(a->body->getNumConstraintRefs(), 0);
                delete joined;
                EXPECT_EQ(a->body, nullptr);
                delete a;
                break;
        }
        // Whatever the order of deletion, the constraint is deleted exactly once.
        EXPECT_EQ(deletions, 1);
    }
}

TEST_F(BulletGl, RayTestsHitTheBodiesOnTheirPath) {
    // Two static cubes, at x = 0 and x = 3.
    NodeBulletBody* a = bodyNode(kCube, 0.0f);
    NodeBulletBody* b = bodyNode(kCube, 0.0f, {3.0f, 0.0f, 0.0f});
    struct Ray {
        btVector3 through;
        NodeBulletBody* hit;
    };
    // Casts a ray straight down the z axis, from z = 10 to z = -10, through the given point. It
    // then recovers the node that was hit from the body's user pointer.
    auto cast = [&](const Ray& ray) {
        btVector3 from = ray.through + btVector3(0, 0, 10);
        btVector3 to = ray.through - btVector3(0, 0, 10);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        world->world->rayTest(from, to, callback);
        NodeBulletBody* hit = callback.hasHit() ? static_cast<NodeBulletBody*>(
                                                      callback.m_collisionObject->getUserPointer())
                                                : nullptr;
        EXPECT_EQ(hit, ray.hit) << ray.through.x() << " " << ray.through.y();
        if (hit != nullptr) {
            // The closest hit is the cube's top face at z = 0.5, within a tolerance of 0.05.
            EXPECT_NEAR(callback.m_hitPointWorld.z(), 0.5f, 0.05f);
        }
    };
    // Five rays: one through a's centre, one near its corner at (0.4, -0.4), one through b, one
    // through the gap at x = 1.5 between the cubes, and one through empty space at y = 3.
    for (const Ray& ray : {Ray{{0, 0, 0}, a}, Ray{{0.4f, -0.4f, 0}, a}, Ray{{3, 0, 0}, b}, Ray{{1.5f, 0, 0}, nullptr},
                           Ray{{0, 3, 0}, nullptr}}) {
        cast(ray);
    }
    // A world that is never stepped still finds a body where it was moved.
    b->translatePhysical(0.0f, 3.0f, 0.0f, false);
    // b now answers at (0, 3) and no longer at (3, 0), while a is unaffected.
    for (const Ray& ray : {Ray{{0, 3, 0}, b}, Ray{{3, 0, 0}, nullptr}, Ray{{0, 0, 0}, a}}) cast(ray);
    delete a;
    delete b;
}

// --------------------------------------------------------- BulletDebugDrawer

class RecordingBulletDrawer : public BulletDebugDrawer {
public:
    using BulletDebugDrawer::BulletDebugDrawer;
    using BulletDebugDrawer::drawLine;
    // One entry per line drawn, recorded before the real draw. Together they record the GL state
    // under which render draws each line.
    std::vector<GLfloat> widths;
    std::vector<bool> depthTests;
    std::vector<GLint> programs;
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
        widths.push_back(lineWidth());
        depthTests.push_back(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE);
        programs.push_back(boundInteger(GL_CURRENT_PROGRAM));
        // The call is passed on to the base class, so the lines are still drawn.
        BulletDebugDrawer::drawLine(from, to, color);
    }
};

TEST_F(BulletGl, DebugDrawerStartsWithModeZeroAndItsOwnLoadedShader) {
    BulletDebugDrawer drawer(world->world);
    EXPECT_EQ(drawer.getDebugMode(), 0);
    EXPECT_EQ(drawer.world, world->world);
    // The drawer's shader has exactly two components: MVP first, then texture.
    ASSERT_EQ(drawer.shader->components.size(), 2u);
    EXPECT_NE(dynamic_cast<ShaderComponentMVP*>(drawer.shader->components[0]), nullptr);
    EXPECT_NE(dynamic_cast<ShaderComponentTexture*>(drawer.shader->components[1]), nullptr);
    EXPECT_FALSE(drawer.shader->autoRelease);
    EXPECT_TRUE(drawer.shader->loaded);
    EXPECT_EQ(glIsProgram(drawer.shader->programId), GL_TRUE);
    drawer.setDebugMode(btIDebugDraw::DBG_DrawWireframe);
    EXPECT_EQ(drawer.getDebugMode(), btIDebugDraw::DBG_DrawWireframe);

    // unload and load switch both the drawer's loaded flag and its shader's loaded flag.
    drawer.unload();
    EXPECT_FALSE(drawer.shader->loaded);
    EXPECT_FALSE(drawer.loaded);
    drawer.load();
    EXPECT_TRUE(drawer.shader->loaded);
    EXPECT_TRUE(drawer.loaded);
}

struct BulletDrawStateCase {
    const char* name;
    int mode;
    bool depthBefore;
    GLfloat widthBefore;
    std::size_t linesDrawn;
};

class BulletDebugDrawerState : public BulletGl, public ::testing::WithParamInterface<BulletDrawStateCase> {};

// The hull of kSquare has four edges, so wireframe mode draws four lines and mode 0 draws none.
// Every line must be drawn at width 2.5, with no depth test and with the drawer's own program in
// use. After render, the earlier width and depth state must be back, and options.shader is left
// pointing at the drawer's shader.
TEST_P(BulletDebugDrawerState, DrawsWithWideLinesAndNoDepthTestAndRestoresBoth) {
    const BulletDrawStateCase c = GetParam();
    NodeBulletBody* node = bodyNode(kSquare, 0.0f);
    RecordingBulletDrawer drawer(world->world);
    // The drawer is reached through the world it is attached to.
    world->world->setDebugDrawer(&drawer);
    drawer.setDebugMode(c.mode);
    if (c.depthBefore) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glLineWidth(c.widthBefore);

    drawer.render(&stack, &options);

    EXPECT_EQ(drawer.widths, std::vector<GLfloat>(c.linesDrawn, 2.5f));
    EXPECT_EQ(drawer.depthTests, std::vector<bool>(c.linesDrawn, false));
    EXPECT_EQ(drawer.programs, std::vector<GLint>(c.linesDrawn, static_cast<GLint>(drawer.shader->programId)));
    EXPECT_EQ(lineWidth(), c.widthBefore);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, c.depthBefore);
    EXPECT_EQ(options.shader, drawer.shader);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The drawer lives on the stack, so it is detached before the world, which outlives it, could
    // reach it again.
    world->world->setDebugDrawer(nullptr);
    delete node;
}

// Each mode runs once with depth testing on at width 1 and once with depth testing off and a wider
// line.
INSTANTIATE_TEST_SUITE_P(States, BulletDebugDrawerState,
                         ::testing::Values(BulletDrawStateCase{"ModeZeroDepthOn", 0, true, 1.0f, 0},
                                           BulletDrawStateCase{"ModeZeroDepthOffWide", 0, false, 3.0f, 0},
                                           BulletDrawStateCase{"WireframeDepthOn", btIDebugDraw::DBG_DrawWireframe, true, 1.0f, 4},
                                           BulletDrawStateCase{"WireframeDepthOffWide", btIDebugDraw::DBG_DrawWireframe, false, 2.0f, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletGl, DebugDrawerDrawsTheWireframeInTheObjectsColour) {
    NodeBulletBody* node = bodyNode(kSquare, 0.0f);
    // The colour (1, 0.5, 0.25) reads back as roughly {255, 128, 64}.
    node->body->setCustomDebugColor(btVector3(1.0f, 0.5f, 0.25f));
    BulletDebugDrawer drawer(world->world);
    world->world->setDebugDrawer(&drawer);
    drawer.setDebugMode(btIDebugDraw::DBG_DrawWireframe);
    // A grey background of 128 tells apart drawn line pixels from the untouched inside of the
    // square.
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    drawer.render(&stack, &options);

    // The square's sides run along x = 0.5 (pixel column 240) and y = -0.5
    // (row 60); its inside stays clear.
    EXPECT_TRUE(pixelNear(readPixel(240, 120), {255, 128, 64, 255}));
    EXPECT_TRUE(pixelNear(readPixel(160, 60), {255, 128, 64, 255}));
    EXPECT_TRUE(pixelNear(readPixel(160, 120), {128, 128, 128, 255}));
    world->world->setDebugDrawer(nullptr);
    delete node;
}

// Draws items directly, with the drawer's shader in use as during render.
class BulletDrawerItems : public BulletGl {
protected:
    // Created after the fixture's world and deleted before it in TearDown.
    BulletDebugDrawer* drawer = nullptr;

    void SetUp() override {
        BulletGl::SetUp();
        drawer = new BulletDebugDrawer(world->world);
        // Binds the drawer's program and passes the stack, options and drawer to the shader's
        // clean, the same way render does before drawing.
        glUseProgram(drawer->shader->programId);
        drawer->shader->clean(&stack, &options, drawer);
    }

    void TearDown() override {
        delete drawer;
        BulletGl::TearDown();
    }
};

TEST_F(BulletDrawerItems, SphereIsDrawnAroundItsCentre) {
    // A green sphere centred at (0.5, 0.5) with radius 0.25. Column 240 and row 180 fall at its
    // centre, while the middle of the view stays black.
    drawer->drawSphere(btVector3(0.5f, 0.5f, 0.0f), 0.25f, btVector3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(pixelNear(readPixel(240, 180), {0, 255, 0, 255}));
    EXPECT_TRUE(pixelNear(readPixel(160, 120), {0, 0, 0, 255}));
    // The last point sent is the pole (0, 0, r): normals have length r.
    glm::vec4 normal(0.0f);
    glGetFloatv(GL_CURRENT_NORMAL, &normal.x);
    EXPECT_NEAR(normal.x, 0.0f, 1e-6f);
    EXPECT_NEAR(normal.y, 0.0f, 1e-6f);
    EXPECT_NEAR(normal.z, 0.25f, 1e-6f);
}

TEST_F(BulletDrawerItems, ContactPointDrawsTheNormalFromThePoint) {
    // x = 0.103125 is the centre of pixel column 176.
    drawer->drawContactPoint(btVector3(0.103125f, 0.0f, 0.0f), btVector3(0.0f, 1.0f, 0.0f), 0.1f, 3,
                             btVector3(1.0f, 0.0f, 1.0f));
    // From y = 0 to y = 1: from row 120 up.
    EXPECT_TRUE(pixelNear(readPixel(176, 180), {255, 0, 255, 255}));
    // Row 60 lies at y = -0.5, below the point. It stays black, showing that the line runs only
    // along +normal.
    EXPECT_TRUE(pixelNear(readPixel(176, 60), {0, 0, 0, 255}));
}

TEST_F(BulletDrawerItems, TriangleNormalFollowsItsWinding) {
    struct Case {
        btVector3 p, q, r;
        glm::vec3 normal;
    };
    // The expected normal is the normalised cross product (q - p) × (r - p). Swapping q and r
    // flips its sign. For the third case, (0,0,2) × (0,3,0) = (-6,0,0), which gives (-1,0,0).
    const Case cases[] = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                          {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
                          {{0, 0, 0}, {0, 0, 2}, {0, 3, 0}, {-1, 0, 0}},
                          // Degenerate: no direction, and no NaN either.
                          {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}}};
    for (const Case& c : cases) {
        drawer->drawTriangle(c.p, c.q, c.r, btVector3(1, 1, 1), 0.5f);
        glm::vec4 normal(0.0f);
        glGetFloatv(GL_CURRENT_NORMAL, &normal.x);
        EXPECT_EQ(glm::vec3(normal), c.normal);
    }
    // The current colour is the one the last triangle set: white with alpha 0.5.
    glm::vec4 colour(0.0f);
    glGetFloatv(GL_CURRENT_COLOR, &colour.x);
    EXPECT_EQ(colour, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
}

TEST_F(BulletGl, DebugDrawerReportsWarningsOnStandardOutput) {
    BulletDebugDrawer drawer(world->world);
    ::testing::internal::CaptureStdout();
    // The message appears on standard output followed by a newline.
    drawer.reportErrorWarning("solver gave up");
    // Flushing puts the printed text into the capture before it is read.
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "solver gave up\n");
}

}  // namespace
