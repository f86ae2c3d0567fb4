/*
 * Tests Keyboard and Mouse state. Listeners record presses and releases into per-frame
 * just-pressed and just-released sets plus a held set, and clearFrameEdges empties the per-frame
 * sets while keeping what is held. onKeyEvent sends GLFW key callbacks to the Keyboard singleton
 * and sets the modifier flags. mousePositionListener moves the cursor by raw deltas clamped to the
 * window size.
 */
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include "core/InputCallbacks.h"
#include "core/Keyboard.h"
#include "core/Mouse.h"

TEST(Keyboard, PressAndReleaseWithinOneFrame) {
    Keyboard keyboard;
    keyboard.keyDownListener(GLFW_KEY_X);
    keyboard.keyUpListener(GLFW_KEY_X);
    // Releasing in the same frame takes the key out of the just-pressed set, so only the release
    // edge remains.
    EXPECT_FALSE(keyboard.keyJustPressed(GLFW_KEY_X));
    EXPECT_TRUE(keyboard.keyJustReleased(GLFW_KEY_X));
    EXPECT_FALSE(keyboard.keyPressedOrHeld(GLFW_KEY_X));
}

TEST(Keyboard, HeldKeyIsJustPressedOnlyInItsFirstFrame) {
    Keyboard keyboard;
    keyboard.keyDownListener(GLFW_KEY_Z);
    EXPECT_TRUE(keyboard.keyJustPressed(GLFW_KEY_Z));
    EXPECT_TRUE(keyboard.keyPressedOrHeld(GLFW_KEY_Z));
    keyboard.clearFrameEdges();
    EXPECT_FALSE(keyboard.keyJustPressed(GLFW_KEY_Z));
    EXPECT_TRUE(keyboard.keyPressedOrHeld(GLFW_KEY_Z));
}

TEST(Keyboard, ReleaseWithoutPressIsRecordedAndErasesNothing) {
    Keyboard keyboard;
    keyboard.keyDownListener(GLFW_KEY_A);
    // -1 is not a real key, yet its release is still recorded and the held A is not touched.
    keyboard.keyUpListener(-1);
    EXPECT_TRUE(keyboard.keyJustReleased(-1));
    EXPECT_TRUE(keyboard.keyPressedOrHeld(GLFW_KEY_A));
}

TEST(Keyboard, KeyCallbackSetsModifiersOnEveryEventButRepeatsChangeNoSet) {
    Keyboard* keyboard = Keyboard::getInstance();
    EXPECT_EQ(keyboard, Keyboard::getInstance());
    // The singleton keeps its state across tests, so its held and per-frame sets are cleared
    // before use.
    keyboard->keysDown.clear();
    keyboard->clearFrameEdges();
    // A repeat updates all four modifier flags from the mask but adds nothing to the held or
    // just-pressed sets.
    onKeyEvent(nullptr, GLFW_KEY_Q, 0, GLFW_REPEAT, GLFW_MOD_SHIFT | GLFW_MOD_SUPER);
    EXPECT_TRUE(keyboard->shift);
    EXPECT_FALSE(keyboard->control);
    EXPECT_FALSE(keyboard->alt);
    EXPECT_TRUE(keyboard->super);
    EXPECT_TRUE(keyboard->keysDown.empty());
    EXPECT_TRUE(keyboard->justPressed.empty());

    // The new mask replaces the old one, so shift, which the repeat set, is cleared.
    onKeyEvent(nullptr, GLFW_KEY_Q, 0, GLFW_PRESS, GLFW_MOD_CONTROL | GLFW_MOD_ALT);
    EXPECT_FALSE(keyboard->shift);
    EXPECT_TRUE(keyboard->control);
    EXPECT_TRUE(keyboard->alt);
    EXPECT_TRUE(keyboard->keyJustPressed(GLFW_KEY_Q));
    onKeyEvent(nullptr, GLFW_KEY_Q, 0, GLFW_RELEASE, 0);
    EXPECT_TRUE(keyboard->keyJustReleased(GLFW_KEY_Q));
    EXPECT_FALSE(keyboard->keyPressedOrHeld(GLFW_KEY_Q));
    // Clears the release edge so the shared singleton leaves no per-frame state for later tests.
    keyboard->clearFrameEdges();
}

TEST(Mouse, ButtonSetsAndLeftQueries) {
    Mouse mouse;
    mouse.mouseDownListener(GLFW_MOUSE_BUTTON_RIGHT);
    EXPECT_FALSE(mouse.leftJustPressed());
    mouse.mouseDownListener(GLFW_MOUSE_BUTTON_LEFT);
    EXPECT_TRUE(mouse.leftJustPressed());
    mouse.mouseUpListener(GLFW_MOUSE_BUTTON_LEFT);
    EXPECT_FALSE(mouse.leftJustPressed());
    EXPECT_TRUE(mouse.leftJustReleased());
    // The right button stays held; only the left-button queries ignore it.
    EXPECT_EQ(mouse.buttonsDown.count(GLFW_MOUSE_BUTTON_RIGHT), 1u);
    mouse.clearFrameEdges();
    EXPECT_FALSE(mouse.leftJustReleased());
}

TEST(Mouse, PositionMovesByRawMovementAndStopsAtWindowEdges) {
    Mouse mouse;
    mouse.mousePositionListener(790, 10, 800, 600);
    EXPECT_DOUBLE_EQ(mouse.x, 790);
    EXPECT_DOUBLE_EQ(mouse.y, 10);
    // Raw moves of +30 and -40 take the cursor to 820 and -30, clamped to 800 and 0. The next move
    // of -5 and +5 starts from the clamped point, giving 795 and 5.
    mouse.mousePositionListener(820, -30, 800, 600);
    EXPECT_DOUBLE_EQ(mouse.x, 800);
    EXPECT_DOUBLE_EQ(mouse.y, 0);
    mouse.mousePositionListener(815, -25, 800, 600);
    EXPECT_DOUBLE_EQ(mouse.x, 795);
    EXPECT_DOUBLE_EQ(mouse.y, 5);
}

TEST(Mouse, InactiveMouseLosesMovementsEntirely) {
    Mouse mouse;
    mouse.mousePositionListener(100, 100, 800, 600);
    mouse.active = false;
    // While inactive neither the cursor nor lastRawX changes, so the later move is measured from
    // the raw 100, 100: +250 and +20 give 350 and 120.
    mouse.mousePositionListener(300, 300, 800, 600);
    EXPECT_DOUBLE_EQ(mouse.x, 100);
    EXPECT_DOUBLE_EQ(mouse.lastRawX, 100);
    mouse.active = true;
    mouse.mousePositionListener(350, 120, 800, 600);
    EXPECT_DOUBLE_EQ(mouse.x, 350);
    EXPECT_DOUBLE_EQ(mouse.y, 120);
}
