/*
 * Checks UI drawing pixel by pixel. Each test builds NodeUI elements under a UILayer that is
 * resized so one unit is one pixel. It updates the layer and renders it into an off-screen frame
 * buffer that was cleared to blue, then reads back single pixels and compares them with expected
 * RGB values. The tests show that an element's colour is a tint added to its white or textured
 * background, with alpha blended over whatever was drawn before. Table-driven tests call SetUp and
 * TearDown themselves for each row, so each row starts with a fresh layer and target.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/MatrixStack.h"
#include "core/Mouse.h"
#include "core/RenderOptions.h"
#include "core/Step.h"
#include "render/MeshInterface.h"
#include "render/Plane.h"
#include "render/StandardFrameBuffer.h"
#include "render/Texture.h"
#include "support/GlContext.h"
#include "support/GpuTestHelpers.h"
#include "support/TempDir.h"
#include "ui/UILayer.h"

namespace {

// One pixel to check, at window coordinates x and y. The expected 0 to 255 channels in rgb are
// matched by pixelNear.
struct Probe {
    int x;
    int y;
    std::vector<int> rgb;
};

// The clear colour as bytes. A probe that expects it checks that nothing was drawn at that pixel.
const std::vector<int> kClear{0, 0, 255};

// Draws a UI layer of one unit per pixel into an off-screen buffer of the
// window's size, over a blue clear colour, with the usual alpha blending.
class NodeUIDrawGl : public GlTest {
protected:
    // The default step handed to the layer's update on every draw.
    Step step;
    std::unique_ptr<StandardFrameBuffer> target;
    std::unique_ptr<UILayer> layer;

    void SetUp() override {
        GlTest::SetUp();
        // The Mouse is a singleton shared by all tests, so held buttons, frame edges and position
        // are reset here. Otherwise state left by an earlier test would reach this layer's update.
        Mouse* mouse = Mouse::getInstance();
        mouse->buttonsDown.clear();
        mouse->clearFrameEdges();
        mouse->x = 0.0;
        mouse->y = 0.0;
        target = std::make_unique<StandardFrameBuffer>(false);
        // The layer is built with zero bounds and then resized to the whole window, which gives
        // one unit per pixel for the probe coordinates.
        layer = std::make_unique<UILayer>(0.0f, 0.0f, 0.0f, 0.0f);
        layer->resize(0.0f, static_cast<float>(kWindowWidth), 0.0f, static_cast<float>(kWindowHeight));
    }

    void TearDown() override {
        // The layer is released before the frame buffer it drew into. The default frame buffer is
        // bound again and blending turned off, because GL state outlives the test and
        // updateAndDraw turns blending on.
        layer.reset();
        target.reset();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_BLEND);
    }

    // Creates a sized, tinted element in the layer's world, attaches it to parent and moves it by
    // at. The test keeps only the raw pointer. The child test shows the offset is relative to the
    // parent: a child at (10, 10) inside a parent at (150, 100) draws from (160, 110).
    NodeUI* element(NodeUI* parent, glm::vec2 at, glm::vec2 size, glm::vec4 colour) {
        auto* node = new NodeUI(layer->world, false);
        node->setPixelWidth(size.x);
        node->setPixelHeight(size.y);
        node->backgroundColor = colour;
        parent->addChild(node);
        node->translatePhysical(at.x, at.y, 0.0f, false);
        return node;
    }

    void updateAndDraw() {
        // Update runs before render, so layout and dirty flags are settled for the frame that is
        // drawn.
        layer->update(&step);
        glBindFramebuffer(GL_FRAMEBUFFER, target->frameBufferId);
        glViewport(0, 0, kWindowWidth, kWindowHeight);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_BLEND);
        // Standard alpha blending, which the half-transparent rows rely on: source times alpha
        // plus destination times one minus alpha.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        MatrixStack stack;
        RenderOptions options;
        layer->render(&stack, &options);
    }

    static void expectProbes(const std::vector<Probe>& probes) {
        for (const Probe& probe : probes) {
            // Each failure names the probe's coordinates, since several probes share one
            // expectation.
            EXPECT_TRUE(pixelNear(readPixel(probe.x, probe.y), probe.rgb)) << "at " << probe.x << ", " << probe.y;
        }
    }
};

// Margin 10 and padding 5 units, full size 100 x 50, placed at (40, 30):
// the background covers x 50 to 130 and y 40 to 70.
const std::vector<Probe> kBoxProbeCorners = {{49, 45, kClear}, {130, 45, kClear}, {60, 39, kClear},
                                             {60, 70, kClear}};

TEST_F(NodeUIDrawGl, BackgroundCoversThePaddedBoxInItsTint) {
    struct Row {
        std::string name;
        glm::vec4 colour;
        std::vector<int> inside;
    };
    const std::vector<Row> rows = {
        {"default tint shows white", {0.0f, 0.0f, 0.0f, 1.0f}, {255, 255, 255}},
        {"negative tints take channels away", {-1.0f, -0.5f, 0.0f, 1.0f}, {0, 128, 255}},
        {"alpha blends over what lies below", {-1.0f, -1.0f, -1.0f, 0.5f}, {0, 0, 128}},
    };
    // A fresh SetUp per row drops the previous row's nodes and target. The fixture's own SetUp and
    // TearDown still run once around the whole loop.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        NodeUI* node = element(layer.get(), {40, 30}, {100, 50}, row.colour);
        node->setMargin(10.0f);
        node->setPadding(5.0f);
        // The size is set again after the margin and padding.
        node->setPixelWidth(100.0f);
        node->setPixelHeight(50.0f);
        updateAndDraw();
        // The two inner corners and the centre of the 80 x 30 background. The tint on white gives
        // the expected value: -0.5 on green gives 255 - 127.5, about 128. Black at alpha 0.5 over
        // blue gives 0.5 x 255, about 128 blue.
        expectProbes({{50, 40, row.inside}, {129, 69, row.inside}, {90, 55, row.inside}});
        expectProbes(kBoxProbeCorners);
        // A draw leaves the element clean.
        EXPECT_FALSE(node->renderDirty);
        TearDown();
    }
}

TEST_F(NodeUIDrawGl, ChildrenAndLaterSiblingsCoverWhatCameBefore) {
    // A red parent covering 150 to 250 by 100 to 200 with a green child at 160 to 180 by 110 to
    // 130. The later sibling covers 240 to 280 and overlaps the parent's strip from 240 to 250.
    NodeUI* parent = element(layer.get(), {150, 100}, {100, 100}, {0.0f, -1.0f, -1.0f, 1.0f});
    element(parent, {10, 10}, {20, 20}, {-1.0f, 0.0f, -1.0f, 1.0f});
    element(layer.get(), {240, 100}, {40, 40}, {-1.0f, -1.0f, 0.0f, 0.5f});
    updateAndDraw();
    // Half-transparent blue over red keeps about half of each, 128 red and 127 blue. Over the blue
    // clear colour it stays pure blue.
    expectProbes({
        {165, 115, {0, 255, 0}},    // the child over its parent
        {155, 105, {255, 0, 0}},    // the parent around it
        {185, 125, {255, 0, 0}},
        {245, 105, {128, 0, 127}},  // half-transparent blue over the parent's red
        {270, 105, {0, 0, 255}},    // over the clear colour
        {145, 105, kClear},
    });
}

TEST_F(NodeUIDrawGl, InvisibleElementsDrawNothingAndAreClean) {
    NodeUI* node = element(layer.get(), {40, 30}, {100, 50}, {0.0f, 0.0f, 0.0f, 1.0f});
    // The hidden element's child is marked dirty, so the element's clean state below has to ignore
    // it.
    element(node, {0, 0}, {10, 10}, {0.0f, 0.0f, 0.0f, 1.0f})->renderDirty = true;
    node->setVisible(false);
    // Changing visibility marks the element dirty before any draw.
    EXPECT_TRUE(node->renderDirty);
    updateAndDraw();
    EXPECT_FALSE(node->renderDirty);
    EXPECT_FALSE(node->isDirty()) << "a hidden clean element ignores its children";
    // One probe inside the element (40 to 140) and one inside its child (40 to 50 by 30 to 40).
    // Both must show only the clear colour.
    expectProbes({{60, 45, kClear}, {45, 35, kClear}});
}

TEST_F(NodeUIDrawGl, TexturedBackgroundShowsItsPictureAddedToTheTint) {
    TempDir dir;
    std::vector<std::uint8_t> pixels;
    // A flat 2 x 2 RGB picture, every texel (200, 100, 50), so any texel sampled gives the same
    // colour.
    for (int i = 0; i < 4; ++i) pixels.insert(pixels.end(), {200, 100, 50});
    writePng(dir.file("flat.png"), 2, 2, 3, pixels);
    auto* picture = new Texture(dir.file("flat.png"), false, true, true);
    picture->load();
    // The test's own reference keeps the picture across the rows.
    ++picture->referenceCount;

    struct Row {
        glm::vec4 colour;
        std::vector<int> inside;
    };
    // The second row adds the tint to the picture: 200 + 0.2 x 255 = 251 and 100 - 51 = 49, with
    // blue left at 50.
    for (const Row& row : std::vector<Row>{{{0.0f, 0.0f, 0.0f, 1.0f}, {200, 100, 50}},
                                          {{0.2f, -0.2f, 0.0f, 1.0f}, {251, 49, 50}}}) {
        SetUp();
        NodeUI* node = element(layer.get(), {40, 30}, {100, 50}, row.colour);
        // An extra reference for this row's background mesh, which holds the picture alongside the
        // test's own hold.
        ++picture->referenceCount;
        node->background->mesh->textures.push_back(picture);
        updateAndDraw();
        // Without margin the element covers 40 to 140 by 30 to 80. The probes check two inner
        // corners and the first column outside on the right.
        expectProbes({{45, 35, row.inside}, {139, 79, row.inside}, {140, 60, kClear}});
        TearDown();
    }
    // Drops the test's own hold once every row is done.
    picture->release();
}

TEST_F(NodeUIDrawGl, TextureModeShowsTheSamePictureAndFollowsASizeChange) {
    NodeUI* node = element(layer.get(), {40, 30}, {100, 50}, {-1.0f, -0.5f, 0.0f, 1.0f});
    node->setMargin(10.0f);
    node->setPadding(5.0f);
    node->setPixelWidth(100.0f);
    node->setPixelHeight(50.0f);
    // In Texture mode the element is drawn into its own frame buffer and shown as a textured quad.
    // The probes must match the direct drawing of the earlier test.
    node->renderMode = UIRenderMode::Texture;
    updateAndDraw();
    const std::vector<int> inside{0, 128, 255};
    expectProbes({{50, 40, inside}, {129, 69, inside}});
    expectProbes(kBoxProbeCorners);
    ASSERT_NE(node->renderedTexture, nullptr);
    // The cached texture and frame buffer take the element's full size, margins included, not its
    // 80 x 30 background.
    EXPECT_EQ(node->renderedTexture->width, 100);
    EXPECT_EQ(node->renderedTexture->height, 50);
    EXPECT_EQ(node->frameBuffer->width, 100u);
    EXPECT_FALSE(node->renderDirty);

    // A clean element shows its cached quad: a new colour waits for a mark.
    node->backgroundColor = glm::vec4(0.0f, -1.0f, -1.0f, 1.0f);
    updateAndDraw();
    expectProbes({{90, 55, inside}});

    // The new width of 60 minus the 20 of margins leaves a background from x 50 to 89. The probe
    // at 90 then falls outside it. Marking the element dirty redraws it with the red set above.
    node->setPixelWidth(60.0f);
    node->renderDirty = true;
    updateAndDraw();
    EXPECT_EQ(node->frameBuffer->width, 60u);
    EXPECT_EQ(node->renderedTexture->width, 60);
    // Resizing replaces the quad's texture instead of adding a second one.
    EXPECT_EQ(node->renderedTextureMesh->mesh->textures.size(), 1u);
    expectProbes({{50, 40, {255, 0, 0}}, {89, 69, {255, 0, 0}}, {90, 55, kClear}, {49, 45, kClear}});
}

TEST_F(NodeUIDrawGl, TheCursorIsDrawnWithItsTipOnTheMouse) {
    // The working directory becomes the source tree so the cursor's picture is found by its
    // relative asset path.
    WorkingDirectory inSources(SOURCE_ROOT);
    layer->addMouseIndicator();
    Mouse::getInstance()->x = 100.0;
    Mouse::getInstance()->y = 200.0;
    updateAndDraw();
    // Picture pixel (px, py) from its top-left lands on (100 + px, 199 - py).
    expectProbes({
        {100, 199, {0, 0, 0}},        // the outlined tip
        {104, 189, {255, 255, 255}},  // inside the arrow
        {125, 189, kClear},           // transparent beside it
        {99, 199, kClear},
        {100, 200, kClear},
    });
}

}  // namespace
