/*
 * Checks at compile time that the physics and UI types which own heap or external objects can be
 * neither copy-constructed nor copy-assigned.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "physics/Box2DDebugDrawer.h"
#include "physics/Box2DSprite.h"
#include "physics/Box2DWorld.h"
#include "physics/BulletDebugDrawer.h"
#include "physics/BulletWorld.h"
#include "physics/NodeBox2DBody.h"
#include "physics/NodeBulletBody.h"
#include "ui/HorizontalLinearLayout.h"
#include "ui/Layout.h"
#include "ui/LinearLayout.h"
#include "ui/NodeUI.h"
#include "ui/UILayer.h"

namespace {

// A copy would give back the same physics objects, GL objects or heap memory
// a second time.
template <typename... Owners>
constexpr bool noneCopyable() {
    // A fold over the pack: true only when every type fails both traits. An empty pack folds to
    // true.
    return ((!std::is_copy_constructible_v<Owners> && !std::is_copy_assignable_v<Owners>) && ...);
}

TEST(UIPhysicsOwners, CannotBeCopied) {
    // A failing static_assert stops the build, so the test has no runtime work.
    static_assert(noneCopyable<BulletWorld, NodeBulletBody, BulletDebugDrawer, Box2DWorld, NodeBox2DBody,
                               Box2DSprite, Box2DDebugDrawer>());
    static_assert(noneCopyable<NodeUI, Layout, LinearLayout, HorizontalLinearLayout, UILayer>());
}

}  // namespace
