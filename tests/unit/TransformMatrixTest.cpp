/*
 * Checks Transform's local matrices built from translation, scale and orientation, the dirty flags
 * that cache them, and the cumulative matrix taken through parents, plus the debug-label switch
 * and the lagged Fibonacci generator. Change operations mark their own parts dirty, the getters
 * rebuild dirty matrices and clear their flags, and a change marks children dirty only when the
 * changed transform was clean. noGlStatics runs during static initialisation, so staticsPending is
 * clear before any transform is made.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "core/LaggedFibonacci.h"
#include "core/Log.h"
#include "core/Transform.h"

namespace {
struct NoGlStatics {
    NoGlStatics() { Transform::staticsPending = false; }
} noGlStatics;

const float kHalfRoot2 = std::sqrt(0.5f);

// Snapshot of the five cache flags and isIdentity, so a case compares them all in one check and
// prints them readably through the operator<< below.
struct Flags {
    bool translation, scale, orientation, orientationScale, model, isIdentity;
    bool operator==(const Flags& o) const {
        return translation == o.translation && scale == o.scale && orientation == o.orientation &&
               orientationScale == o.orientationScale && model == o.model && isIdentity == o.isIdentity;
    }
};

Flags flagsOf(const Transform& t) {
    return {t.translationDirty, t.scaleDirty, t.orientationDirty, t.orientationScaleDirty, t.modelDirty, t.isIdentity};
}

std::ostream& operator<<(std::ostream& out, const Flags& f) {
    return out << "{t " << f.translation << ", s " << f.scale << ", o " << f.orientation << ", os "
               << f.orientationScale << ", m " << f.model << ", identity " << f.isIdentity << "}";
}

// glm indexes [column][row]; each element is compared with a tolerance, since rotations leave tiny
// residues.
void expectMatrixNear(const glm::mat4& actual, const glm::mat4& expected) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f) << "column " << c << " row " << r;
    }
}

void expectVecNear(glm::vec4 actual, glm::vec4 expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

void expectQuatNear(glm::quat actual, float x, float y, float z, float w) {
    EXPECT_NEAR(actual.x, x, 1e-6f);
    EXPECT_NEAR(actual.y, y, 1e-6f);
    EXPECT_NEAR(actual.z, z, 1e-6f);
    EXPECT_NEAR(actual.w, w, 1e-6f);
}

glm::mat4 translation(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z)); }
}  // namespace

TEST(TransformMatrix, FreshTransformIsTheIdentity) {
    Transform root;
    auto* child = new Transform();
    root.addChild(child, false);
    expectQuatNear(root.orientation, 0, 0, 0, 1);
    expectMatrixNear(root.getModelMatrix(), glm::mat4(1.0f));
    expectMatrixNear(root.getCumulativeModelMatrix(), glm::mat4(1.0f));
    expectMatrixNear(child->getCumulativeModelMatrix(), glm::mat4(1.0f));
}

// Relative translation adds, (1,2,3) twice giving (2,4,6), and absolute replaces; relative scale
// multiplies, (1,3,1) by 2 giving (2,6,2), and absolute replaces.
TEST(TransformMatrix, TranslateAndScaleSetOrCombine) {
    const struct {
        bool relative;
        glm::vec3 translation;
    } translations[] = {{true, {2, 4, 6}}, {false, {1, 2, 3}}};
    for (const auto& c : translations) {
        Transform t;
        t.translate(1, 2, 3, c.relative);
        t.translate(glm::vec3(1, 2, 3), c.relative);
        EXPECT_EQ(t.translationVector, c.translation) << c.relative;
    }

    const struct {
        bool relative;
        glm::vec3 scale;
    } scales[] = {{true, {2, 6, 2}}, {false, {2, 2, 2}}};
    for (const auto& c : scales) {
        Transform t;
        t.scale(1, 3, 1, false);
        t.scale(2, 2, 2, c.relative);
        EXPECT_EQ(t.scaleVector, c.scale) << c.relative;
    }
}

TEST(TransformMatrix, RotationSpaceChoosesTheProductOrder) {
    // q: 90 degrees about z; r: 90 degrees about x. By hand, q r = (0.5, 0.5,
    // 0.5, 0.5) and r q = (0.5, -0.5, 0.5, 0.5), as x, y, z, w.
    const glm::quat q(kHalfRoot2, 0, 0, kHalfRoot2);
    const glm::quat r(kHalfRoot2, kHalfRoot2, 0, 0);
    // Object space puts the new rotation on the right, giving q r; World puts it on the left,
    // giving r q. Rotating by angle and axis must build the same quaternions as q and r.
    const struct {
        RotationSpace space;
        float x, y, z, w;
    } cases[] = {{RotationSpace::Object, 0.5f, 0.5f, 0.5f, 0.5f}, {RotationSpace::World, 0.5f, -0.5f, 0.5f, 0.5f}};
    for (const auto& c : cases) {
        Transform byQuaternion;
        byQuaternion.setOrientation(q);
        byQuaternion.rotate(r, c.space);
        expectQuatNear(byQuaternion.orientation, c.x, c.y, c.z, c.w);

        Transform byAngle;
        byAngle.rotate(90, 0, 0, 1, c.space);
        byAngle.rotate(90, 1, 0, 0, c.space);
        expectQuatNear(byAngle.orientation, c.x, c.y, c.z, c.w);
    }
}

TEST(TransformMatrix, RotateTakesDegreesAndLeavesTheAxisAsGiven) {
    Transform t;
    // The axis is not normalised: sin 45° × 2 ≈ 1.414 goes into z, so the quaternion is not of
    // unit length.
    t.rotate(90, 0, 0, 2, RotationSpace::Object);
    expectQuatNear(t.orientation, 0, 0, 2 * kHalfRoot2, kHalfRoot2);

    Transform unit;
    unit.rotate(90, 0, 0, 1, RotationSpace::Object);
    expectVecNear(unit.getModelMatrix() * glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 1));
}

// Worked: (1,0,0) scaled by 2 in x gives (2,0,0), rotated 90° about z gives (0,2,0), translated by
// 10 in x gives (10,2,0); the partial matrices show each stage alone.
TEST(TransformMatrix, ModelScalesThenRotatesThenTranslates) {
    Transform t;
    t.translate(10, 0, 0, false);
    t.rotate(90, 0, 0, 1, RotationSpace::Object);
    t.scale(2, 1, 1, false);
    expectVecNear(t.getModelMatrix() * glm::vec4(1, 0, 0, 1), glm::vec4(10, 2, 0, 1));
    expectVecNear(t.getOrientationScaleMatrix() * glm::vec4(1, 0, 0, 1), glm::vec4(0, 2, 0, 1));
    expectVecNear(t.getTranslationMatrix() * glm::vec4(1, 0, 0, 1), glm::vec4(11, 0, 0, 1));
}

// Each change marks only the flags its parts feed and sets dirty; setting an identity orientation
// still counts as a change, and reset also sets isIdentity.
TEST(TransformMatrix, ChangeOperationsSetTheirCacheFlags) {
    const struct {
        const char* name;
        void (*change)(Transform&);
        Flags expected;
    } cases[] = {
        {"translate", [](Transform& t) { t.translate(1, 0, 0, true); }, {true, false, false, false, true, false}},
        {"scale", [](Transform& t) { t.scale(2, 2, 2, true); }, {false, true, false, true, true, false}},
        {"rotate", [](Transform& t) { t.rotate(30, 0, 1, 0, RotationSpace::World); },
         {false, false, true, true, true, false}},
        {"setOrientation", [](Transform& t) { t.setOrientation(glm::quat(1, 0, 0, 0)); },
         {false, false, true, true, true, false}},
        {"reset", [](Transform& t) { t.reset(); }, {true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        Transform root;
        auto* child = new Transform();
        root.addChild(child, false);
        child->translate(1, 2, 3);
        // Computing the cumulative matrix clears every cache flag, so each case starts from all
        // false.
        child->getCumulativeModelMatrix();
        ASSERT_EQ(flagsOf(*child), (Flags{false, false, false, false, false, false})) << c.name;
        ASSERT_FALSE(child->dirty);

        c.change(*child);
        EXPECT_EQ(flagsOf(*child), c.expected) << c.name;
        EXPECT_TRUE(child->dirty) << c.name;
    }
}

TEST(TransformMatrix, ResetRecomputesTheIdentity) {
    Transform t;
    t.translate(1, 2, 3);
    t.scale(4, 5, 6);
    t.rotate(45, 0, 1, 0, RotationSpace::Object);
    t.getModelMatrix();
    t.reset();
    EXPECT_TRUE(t.isIdentity);
    expectMatrixNear(t.getModelMatrix(), glm::mat4(1.0f));
}

// getOrientationScaleMatrix rebuilds only when orientationScaleDirty is set, so editing the scale
// field and its flag directly leaves the cached 2,2,2 matrix in place and scaleDirty untouched.
TEST(TransformMatrix, CleanOrientationScaleIgnoresItsParts) {
    Transform t;
    t.scale(2, 2, 2, false);
    t.getOrientationScaleMatrix();
    t.scaleVector = glm::vec3(5, 5, 5);
    t.scaleDirty = true;
    expectMatrixNear(t.getOrientationScaleMatrix(), glm::scale(glm::mat4(1.0f), glm::vec3(2, 2, 2)));
    EXPECT_TRUE(t.scaleDirty);
}

TEST(TransformMatrix, CumulativeMatrixFollowsTheDirtyFlags) {
    Transform root;
    auto* middle = new Transform();
    auto* leaf = new Transform();
    root.addChild(middle, false);
    middle->addChild(leaf, false);
    root.translate(100, 0, 0);
    middle->translate(10, 0, 0);
    leaf->translate(1, 0, 0);

    // The root has no parent: its own model matrix, and it stays dirty.
    expectMatrixNear(root.getCumulativeModelMatrix(), translation(100, 0, 0));
    EXPECT_TRUE(root.dirty);
    // The leaf's cumulative matrix composes all three translations, 100 + 10 + 1 = 111, and leaves
    // middle and leaf clean.
    expectMatrixNear(leaf->getCumulativeModelMatrix(), translation(111, 0, 0));
    EXPECT_FALSE(middle->dirty);
    EXPECT_FALSE(leaf->dirty);

    leaf->translate(1, 0, 0);
    expectMatrixNear(leaf->getCumulativeModelMatrix(), translation(112, 0, 0));

    // The dirty root stops the propagation: the leaf keeps its cached matrix.
    root.translate(1000, 0, 0);
    EXPECT_FALSE(middle->dirty);
    // The leaf is still clean, so the getter returns the cached 112 rather than rebuilding with
    // the root's new 1100.
    expectMatrixNear(leaf->getCumulativeModelMatrix(), translation(112, 0, 0));

    // A clean middle passes the change down; an already dirty one would not.
    middle->translate(5, 0, 0);
    EXPECT_TRUE(leaf->dirty);
    // Now rebuilt through every parent: 1100 + 15 + 2 = 1117.
    expectMatrixNear(leaf->getCumulativeModelMatrix(), translation(1117, 0, 0));
    leaf->getCumulativeModelMatrix();
    // Forcing the middle dirty shows the other branch: its change no longer marks the leaf.
    middle->dirty = true;
    middle->translate(5, 0, 0);
    EXPECT_FALSE(leaf->dirty);
}

// The labels do nothing until engineDebugFlag is set; the flag is turned off again so later tests
// see it false, as the first line requires.
TEST(TransformDebugLabels, DoNothingWithoutTheDebugFlag) {
    ASSERT_FALSE(engineDebugFlag);
    Transform t;
    t.debugGraphNodes("n");
    t.debugGraphNodesLabelled(0, "l");
    EXPECT_FALSE(debugLabelGenerator.started());

    engineDebugFlag = true;
    t.debugGraphNodesLabelled(0, "l");
    engineDebugFlag = false;
    EXPECT_TRUE(debugLabelGenerator.started());
}

TEST(LaggedFibonacci, MatchesKnuthsPublishedCheckValue) {
    // Knuth's own check: after seeding with 310952 and drawing 2010 arrays of
    // 1009, the first value is 995235265.
    LaggedFibonacci generator;
    long values[1009];
    generator.start(310952L);
    // Only the first value of the last fill is checked; the earlier fills just advance the
    // generator's state.
    for (int m = 0; m <= 2009; ++m) generator.fill(values, 1009);
    EXPECT_EQ(values[0], 995235265L);
}
