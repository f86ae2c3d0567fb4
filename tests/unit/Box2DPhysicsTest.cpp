/*
 * Tests Box2DWorld's fixed-frame stepping and how NodeBox2DBody copies a Box2D body's position and
 * angle onto its childTransform. Each test builds its own world and feeds update a step that holds
 * a target frame duration and a delta. The checks cover how the delta is split into sub-steps, how
 * velocities are limited per axis, when small turns are held back, and when sleeping or static
 * bodies are copied. The last test runs a world, a ground and a box together for four simulated
 * seconds.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/Step.h"
#include "core/Transform.h"
#include "physics/Box2DWorld.h"
#include "physics/NodeBox2DBody.h"

namespace {
// Runs once at static initialisation, before any test, so every node made here starts with
// Transform::staticsPending false.
struct NoGlStatics {
    NoGlStatics() { Transform::staticsPending = false; }
} noGlStatics;

Step stepOf(double targetFrameDuration, double deltaTime) {
    Step step;
    step.targetFrameDuration = targetFrameDuration;
    step.deltaTime = deltaTime;
    return step;
}

// Density 1 gives the body mass from its box.
void addBox(b2Body* body, float halfWidth, float halfHeight) {
    b2PolygonShape box;
    box.SetAsBox(halfWidth, halfHeight);
    body->CreateFixture(&box, 1.0f);
}

// A turn by a about z is the quaternion (cos a/2, 0, 0, sin a/2), so twice atan2(z, w) gives a
// back; for example, 0.5 has z = sin 0.25 and w = cos 0.25.
float zAngleOf(const glm::quat& q) { return 2.0f * std::atan2(q.z, q.w); }

// A falling body under gravity -10 integrates v += h g, then y += h v, once
// per sub-step h, so its height tells the sub-steps apart.
struct SubStepCase {
    const char* name;
    double target;
    double delta;
    float y;
    float vy;
};

class Box2DWorldSubSteps : public ::testing::TestWithParam<SubStepCase> {};

TEST_P(Box2DWorldSubSteps, FallingBodySeesTheSubSteps) {
    const SubStepCase c = GetParam();
    Box2DWorld world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.world->CreateBody(&def);
    addBox(body, 0.5f, 0.5f);

    Step step = stepOf(c.target, c.delta);
    world.update(&step);

    EXPECT_NEAR(body->GetPosition().y, c.y, 1e-5f);
    EXPECT_NEAR(body->GetLinearVelocity().y, c.vy, 1e-5f);
    // Every case leaves nothing in the accumulator, including the 2.5-frame delta, whose last half
    // frame is folded into a longer final step.
    EXPECT_EQ(world.accumulator, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Deltas, Box2DWorldSubSteps,
    ::testing::Values(
        // 0: one step of 0.
        SubStepCase{"ZeroDelta", 0.125, 0.0, 0.0f, 0.0f},
        // One frame: one step.
        SubStepCase{"OneFrame", 0.125, 0.125, -0.15625f, -1.25f},
        // 1.5 frames: one step of 1.5 frames.
        SubStepCase{"OneAndAHalfFrames", 0.125, 0.1875, -0.3515625f, -1.875f},
        // 2.5 frames: 0.125 then 0.1875: y = -10 (h1 h1 + h2 h1 + h2 h2).
        SubStepCase{"TwoAndAHalfFrames", 0.125, 0.3125, -0.7421875f, -3.125f},
        // 3 frames: three steps of one frame.
        SubStepCase{"ThreeFrames", 0.125, 0.375, -0.9375f, -3.75f},
        // No frame duration: the whole delta in one step.
        SubStepCase{"NoFrameDuration", 0.0, 0.25, -0.625f, -2.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Box2DWorld, ZeroDeltaStillStepsTheWorld) {
    // Contacts between overlapping fixtures appear only inside a step.
    Box2DWorld world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // Both boxes sit at the origin, so their fixtures overlap from the start.
    addBox(world.world->CreateBody(&def), 1.0f, 1.0f);
    addBox(world.world->CreateBody(&def), 1.0f, 1.0f);
    ASSERT_EQ(world.world->GetContactCount(), 0);

    Step step = stepOf(0.125, 0.0);
    world.update(&step);
    // One contact after a zero delta shows that update called the world's step anyway.
    EXPECT_EQ(world.world->GetContactCount(), 1);
}

TEST(Box2DWorld, ZeroFrameDurationAndZeroDeltaDoesNotHang) {
    Box2DWorld world(b2Vec2(0.0f, -10.0f));
    Step step = stepOf(0.0, 0.0);
    // With no frame duration there is nothing to split the delta by; reaching this line shows that
    // update returned.
    world.update(&step);
    EXPECT_EQ(world.accumulator, 0.0);
}

TEST(NodeBox2DBody, ConstructionDefaultsAndDestruction) {
    Box2DWorld world(b2Vec2(0.0f, -10.0f));
    auto* node = new NodeBox2DBody(&world, b2_dynamicBody);
    ASSERT_NE(node->body, nullptr);
    EXPECT_EQ(node->body->GetType(), b2_dynamicBody);
    EXPECT_EQ(node->bodyDef.type, b2_dynamicBody);
    EXPECT_EQ(node->body->GetPosition(), b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(node->body->GetUserData().pointer, 0u);
    // -1 on an axis means no limit, as the NoLimit case shows.
    EXPECT_EQ(node->maxVelocity, glm::vec2(-1.0f, -1.0f));
    EXPECT_EQ(node->lastAngle, 0.0f);
    EXPECT_EQ(world.world->GetBodyCount(), 1);

    delete node;
    // Deleting the node removes its body from the world.
    EXPECT_EQ(world.world->GetBodyCount(), 0);
}

TEST(NodeBox2DBody, SetTranslationPhysicalPlacesBodyAndTransformAndKeepsZ) {
    Box2DWorld world(b2Vec2(0.0f, 0.0f));
    NodeBox2DBody node(&world, b2_dynamicBody);
    node.body->SetTransform(b2Vec2(0.0f, 0.0f), 0.5f);
    node.body->SetLinearVelocity(b2Vec2(1.0f, 2.0f));

    // Moves the body without touching its angle or velocity, and writes all three coordinates to
    // the transform.
    node.setTranslationPhysical(4.0f, 5.0f, 6.0f);
    EXPECT_EQ(node.body->GetPosition(), b2Vec2(4.0f, 5.0f));
    EXPECT_EQ(node.body->GetAngle(), 0.5f);
    EXPECT_EQ(node.body->GetLinearVelocity(), b2Vec2(1.0f, 2.0f));
    EXPECT_EQ(node.childTransform->translationVector, glm::vec3(4.0f, 5.0f, 6.0f));

    node.body->SetTransform(b2Vec2(7.0f, 8.0f), 0.5f);
    Step step = stepOf(0.125, 0.125);
    // update copies the body's x and y but keeps the z set above, giving (7, 8, 6).
    node.update(&step);
    EXPECT_EQ(node.childTransform->translationVector, glm::vec3(7.0f, 8.0f, 6.0f));
}

TEST(NodeBox2DBody, WithoutBodyUpdateDoesNothingAndPlacingMovesOnlyTheTransform) {
    Box2DWorld world(b2Vec2(0.0f, 0.0f));
    NodeBox2DBody node(&world, b2_dynamicBody);
    // The body is destroyed and the pointer cleared, so the node has no body for the checks below.
    world.world->DestroyBody(node.body);
    node.body = nullptr;

    Step step = stepOf(0.125, 0.125);
    node.update(&step);
    // An identity transform shows that update touched nothing without a body.
    EXPECT_TRUE(node.childTransform->isIdentity);
    node.setTranslationPhysical(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(node.childTransform->translationVector, glm::vec3(1.0f, 2.0f, 3.0f));
}

struct LimitCase {
    const char* name;
    glm::vec2 maxVelocity;
    b2Vec2 in;
    b2Vec2 out;
};

class NodeBox2DBodyVelocityLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(NodeBox2DBodyVelocityLimit, CutsEachAxisAsWritten) {
    const LimitCase c = GetParam();
    Box2DWorld world(b2Vec2(0.0f, 0.0f));
    NodeBox2DBody node(&world, b2_dynamicBody);
    node.maxVelocity = c.maxVelocity;
    node.body->SetLinearVelocity(c.in);

    Step step = stepOf(0.125, 0.125);
    node.update(&step);
    EXPECT_EQ(node.body->GetLinearVelocity(), c.out);
}

// A limit is applied as written: a y limit of -2 turns 0.5 into -2 and -0.5 into 2, the velocity's
// sign times the limit. An x limit of -2 passes 1, whose magnitude is under 2, but turns 3 into
// -2.
INSTANTIATE_TEST_SUITE_P(
    Limits, NodeBox2DBodyVelocityLimit,
    ::testing::Values(LimitCase{"NoLimit", {-1.0f, -1.0f}, {-50.0f, 70.0f}, {-50.0f, 70.0f}},
                      LimitCase{"BothCut", {3.0f, 3.0f}, {-5.0f, 7.0f}, {-3.0f, 3.0f}},
                      LimitCase{"BothUnder", {3.0f, 3.0f}, {2.0f, -3.0f}, {2.0f, -3.0f}},
                      LimitCase{"OnlyYLimited", {-1.0f, 3.0f}, {-5.0f, 7.0f}, {-5.0f, 3.0f}},
                      LimitCase{"OnlyXLimited", {3.0f, -1.0f}, {5.0f, -7.0f}, {3.0f, -7.0f}},
                      // A negative y limit is compared as written: every vy is cut.
                      LimitCase{"NegativeYCutsPositive", {-1.0f, -2.0f}, {0.0f, 0.5f}, {0.0f, -2.0f}},
                      LimitCase{"NegativeYCutsNegative", {-1.0f, -2.0f}, {0.0f, -0.5f}, {0.0f, 2.0f}},
                      // A negative x limit is compared by magnitude.
                      LimitCase{"NegativeXUnder", {-2.0f, -1.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}},
                      LimitCase{"NegativeXOverPositive", {-2.0f, -1.0f}, {3.0f, 0.0f}, {-2.0f, 0.0f}},
                      LimitCase{"NegativeXOverNegative", {-2.0f, -1.0f}, {-3.0f, 0.0f}, {2.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NodeBox2DBody, SleepingBodyLeavesTransformAlone) {
    Box2DWorld world(b2Vec2(0.0f, 0.0f));
    NodeBox2DBody node(&world, b2_dynamicBody);
    node.body->SetTransform(b2Vec2(3.0f, 4.0f), 1.0f);
    // Asleep, the body is not copied at all: the transform stays identity and lastAngle stays 0,
    // despite the body's (3, 4) and angle 1.
    node.body->SetAwake(false);

    Step step = stepOf(0.125, 0.125);
    node.update(&step);
    EXPECT_TRUE(node.childTransform->isIdentity);
    EXPECT_EQ(node.lastAngle, 0.0f);
}

TEST(NodeBox2DBody, StaticBodyIsCopiedLikeAnAwakeOne) {
    Box2DWorld world(b2Vec2(0.0f, 0.0f));
    NodeBox2DBody node(&world, b2_staticBody);
    // Box2D does not mark static bodies awake, so this checks that the node still copies a static
    // body's position and angle.
    node.body->SetTransform(b2Vec2(1.0f, 2.0f), 0.5f);

    Step step = stepOf(0.125, 0.125);
    node.update(&step);
    EXPECT_EQ(node.childTransform->translationVector, glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_NEAR(zAngleOf(node.childTransform->orientation), 0.5f, 1e-6f);
}

TEST(NodeBox2DBody, SmallTurnsAddUpUntilPastTheThreshold) {
    struct Turn {
        float bodyAngle;
        float lastAngle;
        float transformAngle;
    };
    // The rows run in order, so lastAngle carries over: 0.00008 is compared with 0.00006, not with
    // 0.
    const Turn turns[] = {
        {0.00003f, 0.0f, 0.0f},          // below 0.00005: held back
        {0.00006f, 0.00006f, 0.00006f},  // the sum is applied
        {0.00008f, 0.00006f, 0.00006f},  // 0.00002 more: held back
        {1.5f, 1.5f, 1.5f},
        {-0.5f, -0.5f, -0.5f},
    };
    Box2DWorld world(b2Vec2(0.0f, 0.0f));
    NodeBox2DBody node(&world, b2_dynamicBody);
    Step step = stepOf(0.125, 0.125);
    for (const Turn& turn : turns) {
        node.body->SetTransform(b2Vec2(0.0f, 0.0f), turn.bodyAngle);
        node.update(&step);
        EXPECT_EQ(node.lastAngle, turn.lastAngle) << turn.bodyAngle;
        EXPECT_NEAR(zAngleOf(node.childTransform->orientation), turn.transformAngle, 2e-6f) << turn.bodyAngle;
        const glm::quat q = node.childTransform->orientation;
        // The turn must stay about z alone.
        EXPECT_NEAR(q.x, 0.0f, 1e-7f);
        EXPECT_NEAR(q.y, 0.0f, 1e-7f);
    }
}

TEST(NodeBox2DBody, DroppedBoxComesToRestOnStaticGround) {
    Box2DWorld world(b2Vec2(0.0f, -10.0f));
    NodeBox2DBody ground(&world, b2_staticBody);
    addBox(ground.body, 5.0f, 0.5f);
    NodeBox2DBody box(&world, b2_dynamicBody);
    addBox(box.body, 0.5f, 0.5f);
    // Starts the box 5 up with z 2; the node keeps z while Box2D moves x and y.
    box.setTranslationPhysical(0.0f, 5.0f, 2.0f);

    Step step = stepOf(1.0 / 60.0, 1.0 / 60.0);
    // 240 frames of 1/60 s make 4 simulated seconds. Falling the 4 units takes about sqrt(2 · 4 /
    // 10) ≈ 0.9 s, which leaves the rest of the time for the box to settle.
    for (int frame = 0; frame < 240; ++frame) {
        world.update(&step);
        ground.update(&step);
        box.update(&step);
    }
    // Ground top at 0.5, box half height 0.5; Box2D keeps shapes apart by
    // its polygon skin and linear slop (under 0.02 together).
    EXPECT_NEAR(box.childTransform->translationVector.y, 1.0f, 0.02f);
    EXPECT_NEAR(box.childTransform->translationVector.x, 0.0f, 1e-4f);
    EXPECT_EQ(box.childTransform->translationVector.z, 2.0f);
    EXPECT_NEAR(box.body->GetLinearVelocity().y, 0.0f, 1e-3f);
    // The static ground never moves from where it was made.
    EXPECT_EQ(ground.childTransform->translationVector, glm::vec3(0.0f, 0.0f, 0.0f));
}

}  // namespace
