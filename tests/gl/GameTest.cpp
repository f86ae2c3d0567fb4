#include <gtest/gtest.h>

#include "core/Game.h"
#include "support/GlContext.h"

class GameGl : public GlTest {};

TEST_F(GameGl, SetViewportTruncatesAndAppliesViewportAndScissor) {
    Game game({"first", nullptr}, false);
    game.setViewport(1.9f, 2.2f, 100.7f, 50.5f);
    EXPECT_EQ(game.viewportX, 1);
    EXPECT_EQ(game.viewportY, 2);
    EXPECT_EQ(game.viewportWidth, 100);
    EXPECT_EQ(game.viewportHeight, 50);
    GLint viewport[4];
    GLint scissor[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    for (GLint* box : {viewport, scissor}) {
        EXPECT_EQ(box[0], 1);
        EXPECT_EQ(box[1], 2);
        EXPECT_EQ(box[2], 100);
        EXPECT_EQ(box[3], 50);
    }
}
