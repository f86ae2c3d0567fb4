/*
 * Checks the axis indicator that Transform shares across instances. The first Transform builds a
 * static shader and a six-vertex line mesh, and render draws the indicator only while the global
 * drawTransformAxes flag is set. The fixture renders into a StandardFrameBuffer cleared black,
 * with depth test and blending off. TearDown turns the flag off and resets the line width before
 * deleting the target, so neither leaks into the next test.
 */
#include <gtest/gtest.h>

#include "core/MatrixStack.h"
#include "core/RenderOptions.h"
#include "core/Transform.h"
#include "render/MeshInterface.h"
#include "render/StandardFrameBuffer.h"
#include "render/shader/ComponentShaderBase.h"
#include "support/GlContext.h"
#include "support/GpuTestHelpers.h"
#include "support/LogCapture.h"

namespace {
class TransformAxesGl : public GlTest {
protected:
    StandardFrameBuffer* target = nullptr;

    void SetUp() override {
        GlTest::SetUp();
        target = new StandardFrameBuffer(true);
        glBindFramebuffer(GL_FRAMEBUFFER, target->frameBufferId);
        glViewport(0, 0, kWindowWidth, kWindowHeight);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void TearDown() override {
        drawTransformAxes = false;
        glLineWidth(1.0f);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        delete target;
    }
};

TEST_F(TransformAxesGl, FirstTransformBuildsTheIndicator) {
    // Constructing one Transform is enough to build the shared shader and mesh and clear
    // staticsPending.
    Transform first;
    ASSERT_NE(Transform::axisShader, nullptr);
    ASSERT_NE(Transform::axisMesh, nullptr);
    EXPECT_FALSE(Transform::staticsPending);
    EXPECT_FALSE(Transform::axisShader->autoRelease);
    EXPECT_TRUE(Transform::axisShader->loaded);
    EXPECT_EQ(Transform::axisShader->components.size(), 2u);
    // Three segments as GL_LINES: vertices 0–1, 2–3 and 4–5. Each segment ends at 1 on its axis
    // and is coloured red, green or blue for x, y and z.
    EXPECT_EQ(Transform::axisMesh->primitiveType, static_cast<GLenum>(GL_LINES));
    EXPECT_EQ(Transform::axisMesh->indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(Transform::axisMesh->vertices.size(), 6u);
    EXPECT_FLOAT_EQ(Transform::axisMesh->vertices[1].x, 1.0f);
    EXPECT_FLOAT_EQ(Transform::axisMesh->vertices[1].red, 1.0f);
    EXPECT_FLOAT_EQ(Transform::axisMesh->vertices[3].y, 1.0f);
    EXPECT_FLOAT_EQ(Transform::axisMesh->vertices[3].green, 1.0f);
    EXPECT_FLOAT_EQ(Transform::axisMesh->vertices[5].z, 1.0f);
    EXPECT_FLOAT_EQ(Transform::axisMesh->vertices[5].blue, 1.0f);
}

TEST_F(TransformAxesGl, DrawsTheLocalAxesAndRestoresLineWidthAndShader) {
    Transform node;
    MatrixStack stack;
    RenderOptions options;
    // The width of 2 set before render must still be the width afterwards.
    glLineWidth(2.0f);
    drawTransformAxes = true;
    LogCapture log;
    // With identity view, projection and model matrices, the indicator's unit axes reach from the
    // centre to the edges of clip space.
    node.render(&stack, &options);

    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(options.shader, nullptr);
    GLfloat width = 0.0f;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(width, 2.0f);
    // Identity matrices: x runs from the centre to the right edge, y to the top.
    EXPECT_TRUE(pixelNear(readPixel(240, 120), {255, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(readPixel(240, 118), {255, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(readPixel(240, 121), {255, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(readPixel(160, 180), {0, 255, 0, 255}));
    // The area left of the centre and the area below the x axis stay black, so only the positive
    // directions are drawn.
    EXPECT_TRUE(pixelNear(readPixel(80, 120), {0, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(readPixel(240, 60), {0, 0, 0, 255}));
}

TEST_F(TransformAxesGl, NothingIsDrawnWhileTheFlagIsOff) {
    Transform node;
    MatrixStack stack;
    RenderOptions options;
    glLineWidth(3.0f);
    // The flag is still off here, as TearDown left it.
    node.render(&stack, &options);
    GLfloat width = 0.0f;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(width, 3.0f);
    EXPECT_TRUE(pixelNear(readPixel(240, 120), {0, 0, 0, 255}));
}
}  // namespace
