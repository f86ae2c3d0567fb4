/*
 * Tests UILayer under a GL context; the layer picks UI elements with a ray cast into its own
 * Bullet world and turns hits into mouse events. The fixture drives the shared Mouse instance by
 * hand. runFrame clears the previous frame's press and release edges, sets the cursor, fires the
 * chosen button edges and updates the layer. listen records each event an element hears, together
 * with the frame counter at that moment. The tests cover event timing, listeners that delete their
 * own element or layer, element lifetime against the layer's, collider tracking, mouse-disabled
 * and hidden elements, resize, the debug drawer's position, render state and the cursor sprite.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "core/Event.h"
#include "core/MatrixStack.h"
#include "core/Mouse.h"
#include "core/RenderOptions.h"
#include "core/Step.h"
#include "core/Transform.h"
#include "physics/BulletDebugDrawer.h"
#include "physics/BulletWorld.h"
#include "render/MeshInterface.h"
#include "render/Plane.h"
#include "render/Sprite.h"
#include "render/shader/ComponentShaderBase.h"
#include "support/GlContext.h"
#include "support/TempDir.h"
#include "ui/UILayer.h"

namespace {

// Which left-button edges runFrame fires within one frame; PressAndRelease fires both in the same
// frame.
enum class Button { None, Press, Release, PressAndRelease };

struct Frame {
    glm::vec2 cursor;
    Button button;
};

// The element under test covers x 100 to 200 and y 50 to 100.
const glm::vec2 kOver{150.0f, 75.0f};
// A cursor position outside every element the tests place.
const glm::vec2 kOff{10.0f, 10.0f};

class UILayerGl : public GlTest {
protected:
    Step step;
    Mouse* mouse = nullptr;

    void SetUp() override {
        GlTest::SetUp();
        // The Mouse is one instance shared by all tests, so its pressed buttons, frame edges and
        // position are reset here and again in TearDown.
        mouse = Mouse::getInstance();
        mouse->buttonsDown.clear();
        mouse->clearFrameEdges();
        mouse->x = 0.0;
        mouse->y = 0.0;
    }

    void TearDown() override {
        mouse->buttonsDown.clear();
        mouse->clearFrameEdges();
    }

    // A layer of one unit per pixel of the test window.
    static std::unique_ptr<UILayer> windowLayer() {
        // Made with zero bounds, then resized to the window so that one layer unit is one pixel.
        auto layer = std::make_unique<UILayer>(0.0f, 0.0f, 0.0f, 0.0f);
        layer->resize(0.0f, static_cast<float>(kWindowWidth), 0.0f, static_cast<float>(kWindowHeight));
        return layer;
    }

    // The node is created in the layer's world, sized, attached and then moved. Passing false for
    // mouseEnabled leaves it without a collider (see
    // MouseDisabledElementsResizeButHaveNoColliderAndNoEvents).
    static NodeUI* placed(UILayer* layer, NodeUI* parent, glm::vec2 at, glm::vec2 size, bool mouseEnabled = true) {
        auto* node = new NodeUI(layer->world, mouseEnabled);
        node->setPixelWidth(size.x);
        node->setPixelHeight(size.y);
        parent->addChild(node);
        node->translatePhysical(at.x, at.y, 0.0f, false);
        return node;
    }

    // One frame of input followed by the layer's update.
    void runFrame(UILayer* layer, const Frame& frame) {
        // Without this, a press or release from the frame before would still count as an edge in
        // this one.
        mouse->clearFrameEdges();
        mouse->x = frame.cursor.x;
        mouse->y = frame.cursor.y;
        if (frame.button == Button::Press || frame.button == Button::PressAndRelease) {
            mouse->mouseDownListener(GLFW_MOUSE_BUTTON_LEFT);
        }
        if (frame.button == Button::Release || frame.button == Button::PressAndRelease) {
            mouse->mouseUpListener(GLFW_MOUSE_BUTTON_LEFT);
        }
        layer->update(&step);
    }

    using Heard = std::vector<std::pair<int, std::string>>;

    // Records (frame, tag) for every mouse event a listener receives.
    static void listen(NodeUI* node, Heard* heard, const int* frame) {
        for (const char* tag : {"mousein", "mousedown", "click", "mouseup", "mouseout"}) {
            // The listener reads frame through its pointer when it fires, so it records the loop
            // counter of the frame that delivered the event.
            node->eventManager.addListener(tag, [heard, frame](vesk::Event* event) {
                heard->emplace_back(*frame, event->tag);
            });
        }
    }
};

// In the first row the cursor is over the element from frame 0 and the press comes in frame 1, yet
// mousein and mousedown are both heard in frame 2. The release in frame 3 is heard as click and
// mouseup in frame 4. Releasing off the element gives mouseout and no click. Pressing elsewhere
// and releasing over gives mouseup without click, and a press and release inside one frame gives
// only mouseup.
TEST_F(UILayerGl, HitsBecomeEventsOneUpdateLaterAndReachListenersTheUpdateAfter) {
    const Frame over{kOver, Button::None};
    const Frame off{kOff, Button::None};
    struct Row {
        std::string name;
        std::vector<Frame> frames;
        Heard expected;
    };
    const std::vector<Row> rows = {
        {"press then release over the element",
         {over, {kOver, Button::Press}, over, {kOver, Button::Release}, over, over},
         {{2, "mousein"}, {2, "mousedown"}, {4, "click"}, {4, "mouseup"}}},
        {"press over, move off, release",
         {over, {kOver, Button::Press}, off, {kOff, Button::Release}, off, off},
         {{2, "mousein"}, {2, "mousedown"}, {4, "mouseout"}}},
        {"press elsewhere, release over",
         {{kOff, Button::Press}, over, {kOver, Button::Release}, over, over},
         {{3, "mousein"}, {3, "mouseup"}}},
        {"press and release within one frame",
         {over, {kOver, Button::PressAndRelease}, over, over},
         {{2, "mousein"}, {2, "mouseup"}}},
        {"staying over the element", {over, over, over, over, over}, {{2, "mousein"}}},
        {"leaving and coming back", {over, over, off, off, over, over, over},
         {{2, "mousein"}, {4, "mouseout"}, {6, "mousein"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Calls the fixture's SetUp again so each row starts with a cleared Mouse.
        SetUp();
        auto layer = windowLayer();
        // Covers x 100 to 200 and y 50 to 100, which holds kOver.
        NodeUI* element = placed(layer.get(), layer.get(), {100, 50}, {100, 50});
        Heard heard;
        int frame = 0;
        listen(element, &heard, &frame);
        for (; frame < static_cast<int>(row.frames.size()); ++frame) runFrame(layer.get(), row.frames[frame]);
        EXPECT_EQ(heard, row.expected);
        EXPECT_FALSE(element->isDown) << "every press here ends with a release";
    }
}

TEST_F(UILayerGl, AClickListenerMayRemoveAndDeleteItsOwnElementOrWhatHoldsIt) {
    enum class Close { RemoveButton, RemoveAndDeleteButton, RemoveAndDeletePanel, DeleteSprite, DeleteLayer };
    struct Row {
        std::string name;
        Close close;
        Heard expected;
    };
    // A deleted element hears nothing after the listener that deleted it.
    const Heard clickedAway = {{2, "mousein"}, {2, "mousedown"}, {4, "click"}};
    const std::vector<Row> rows = {
        {"removes its button", Close::RemoveButton,
         {{2, "mousein"}, {2, "mousedown"}, {4, "click"}, {4, "mouseup"}}},
        {"removes and deletes its button", Close::RemoveAndDeleteButton, clickedAway},
        {"removes and deletes the panel", Close::RemoveAndDeletePanel, clickedAway},
        {"removes and deletes the sprite the button sits on", Close::DeleteSprite, clickedAway},
        {"deletes the pop-up layer", Close::DeleteLayer, clickedAway},
    };
    const std::vector<Frame> frames = {{kOver, Button::None}, {kOver, Button::Press},   {kOver, Button::None},
                                       {kOver, Button::Release}, {kOver, Button::None}, {kOver, Button::None}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        // Made and deleted by hand, as a pop-up layer is.
        UILayer* layer = windowLayer().release();
        // Another element under the cursor, ahead of the panel in the tree.
        NodeUI* other = placed(layer, layer, {100, 50}, {100, 50});
        // The panel is mouse-disabled, so it has no collider and hears nothing; it only holds the
        // button.
        NodeUI* panel = placed(layer, layer, {90, 40}, {120, 70}, false);
        NodeUI* button = nullptr;
        Sprite* sprite = nullptr;
        if (row.close == Close::DeleteSprite) {
            // Built by hand so the button sits under a sprite in the layer's tree rather than
            // under the panel.
            sprite = new Sprite(layer->shader);
            layer->childTransform->addChild(sprite, false);
            button = new NodeUI(layer->world, true);
            button->setPixelWidth(100.0f);
            button->setPixelHeight(50.0f);
            sprite->childTransform->addChild(button, false);
            button->translatePhysical(100.0f, 50.0f, 0.0f, false);
        } else {
            button = placed(layer, panel, {10, 10}, {100, 50});
        }
        Heard heard;
        Heard otherHeard;
        int frame = 0;
        bool layerDeleted = false;
        listen(button, &heard, &frame);
        listen(other, &otherHeard, &frame);
        // The row is captured by reference and the objects by pointer. Whatever the listener
        // deletes must not be used afterwards, which is why the checks below skip a deleted layer
        // and touch the button only when it was merely removed.
        button->eventManager.addListener("click", [&row, &layerDeleted, layer, panel, button, sprite](vesk::Event*) {
            switch (row.close) {
                case Close::RemoveButton:
                    panel->removeChild(button);
                    break;
                case Close::RemoveAndDeleteButton:
                    panel->removeChild(button);
                    delete button;
                    break;
                case Close::RemoveAndDeletePanel:
                    layer->removeChild(panel);
                    delete panel;
                    break;
                case Close::DeleteSprite:
                    layer->childTransform->removeChild(sprite);
                    delete sprite;
                    break;
                case Close::DeleteLayer:
                    delete layer;
                    layerDeleted = true;
                    break;
            }
        });
        // Stops as soon as the listener has deleted the layer, so runFrame never reaches a freed
        // layer.
        for (; frame < static_cast<int>(frames.size()) && !layerDeleted; ++frame) runFrame(layer, frames[frame]);
        EXPECT_EQ(heard, row.expected);
        // The other element hears the full sequence in every row, so deleting the button, panel,
        // sprite or layer inside a listener does not cut off dispatch to it.
        EXPECT_EQ(otherHeard, (Heard{{2, "mousein"}, {2, "mousedown"}, {4, "click"}, {4, "mouseup"}}));
        if (layerDeleted) continue;
        // Removed but not deleted by the listener, so the test still owns the button.
        if (row.close == Close::RemoveButton) {
            EXPECT_TRUE(button->parents.empty());
            delete button;
        }
        EXPECT_EQ(layer->world->world->getNumCollisionObjects(), 2) << "the layer's and the other element's";
        delete layer;
    }
}

TEST_F(UILayerGl, AnElementGoesBeforeOrAfterItsLayerWhereverItWas) {
    enum class Place { NeverAdded, Removed, InTheLayer };
    struct Row {
        std::string name;
        Place place;
        bool withChild;
        bool deletedFirst;
    };
    const std::vector<Row> rows = {
        {"never added, deleted first", Place::NeverAdded, false, true},
        {"never added, deleted last", Place::NeverAdded, true, false},
        {"removed, deleted first", Place::Removed, true, true},
        {"removed, deleted last", Place::Removed, true, false},
        {"in the layer, deleted with it", Place::InTheLayer, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto layer = windowLayer();
        // Created in the layer's world but not attached to the layer yet; it has a body in that
        // world whether or not it is ever added.
        auto* element = new NodeUI(layer->world, true);
        element->setPixelWidth(100.0f);
        element->setPixelHeight(50.0f);
        NodeUI* child = nullptr;
        // Placed inside the element, adding a third body when present.
        if (row.withChild) child = placed(layer.get(), element, {10, 10}, {20, 20});
        if (row.place != Place::NeverAdded) layer->addChild(element);
        runFrame(layer.get(), {kOver, Button::None});
        if (row.place == Place::Removed) layer->removeChild(element);
        // Counts the layer's, the element's and the child's bodies: 3 with a child, 2 without.
        // Removal from the tree does not take a body out of the world.
        EXPECT_EQ(layer->world->world->getNumCollisionObjects(), row.withChild ? 3 : 2);

        if (row.deletedFirst) {
            delete element;
            EXPECT_EQ(layer->world->world->getNumCollisionObjects(), 1) << "the layer's own";
        }
        // The layer and its world go here; an element that is not its child survives it.
        layer.reset();
        if (row.deletedFirst || row.place == Place::InTheLayer) continue;

        // The layer's world took the bodies with it; the elements still update.
        for (NodeUI* node : {element, child}) {
            if (node == nullptr) continue;
            EXPECT_EQ(node->body, nullptr);
            EXPECT_EQ(node->world, nullptr);
        }
        // Updating an element whose world is gone must not create a body for it again.
        element->update(&step);
        EXPECT_EQ(element->body, nullptr);
        delete element;
    }
}

TEST_F(UILayerGl, TheRayFlagsEveryElementUnderTheCursorWhereverItSitsInTheTree) {
    auto layer = windowLayer();
    // Parent background: x 110 to 290, y 60 to 140; child: x 145 to 165, y 75 to 95.
    NodeUI* parent = placed(layer.get(), layer.get(), {100, 50}, {200, 100});
    // A margin of 10 insets the background from the 200 x 100 box to x 110 to 290 and y 60 to 140.
    // The padding of 5 moves the child's origin further, so the child at 30, 10 starts at x 100 +
    // 10 + 5 + 30 = 145 and y 50 + 10 + 5 + 10 = 75.
    parent->setMargin(10.0f);
    parent->setPadding(5.0f);
    parent->setPixelWidth(200.0f);
    parent->setPixelHeight(100.0f);
    NodeUI* child = placed(layer.get(), parent, {30, 10}, {20, 20});
    struct Row {
        glm::vec2 cursor;
        bool parentHit;
        bool childHit;
    };
    // Points one pixel inside and outside each edge, run one after another on the same layer;
    // rayHit reflects only the latest frame's cursor.
    const std::vector<Row> rows = {
        {{150, 80}, true, true},  {{146, 94}, true, true},   {{140, 80}, true, false},
        {{166, 80}, true, false}, {{150, 96}, true, false},  {{105, 80}, false, false},
        {{289, 139}, true, false}, {{291, 100}, false, false}, {{150, 141}, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.cursor.x << ", " << row.cursor.y);
        runFrame(layer.get(), {row.cursor, Button::None});
        EXPECT_EQ(parent->rayHit, row.parentHit);
        EXPECT_EQ(child->rayHit, row.childHit);
    }
}

TEST_F(UILayerGl, TheColliderFollowsAnElementThatMovesOrGrows) {
    auto layer = windowLayer();
    NodeUI* element = placed(layer.get(), layer.get(), {100, 50}, {100, 50});
    struct Row {
        std::string name;
        glm::vec2 at;
        glm::vec2 size;
        glm::vec2 cursor;
        bool hit;
    };
    // Rows run in order, each changing the element from the previous row's state. Grown to 110,
    // the element reaches x 310 and covers 305; back at 100 it ends at 300 and misses.
    const std::vector<Row> rows = {
        {"in place", {100, 50}, {100, 50}, {150, 75}, true},
        {"moved away", {200, 150}, {100, 50}, {150, 75}, false},
        {"found at its new place", {200, 150}, {100, 50}, {250, 175}, true},
        {"grown to the right", {200, 150}, {110, 50}, {305, 175}, true},
        {"shrunk again", {200, 150}, {100, 50}, {305, 175}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        element->translatePhysical(row.at.x, row.at.y, 0.0f, false);
        element->setPixelWidth(row.size.x);
        // Marked so the next update rebuilds the collider from the new place and width.
        element->layoutDirty = true;
        runFrame(layer.get(), {row.cursor, Button::None});
        EXPECT_EQ(element->rayHit, row.hit);
    }
}

TEST_F(UILayerGl, OverlappingAndHiddenElementsAreAllFlagged) {
    auto layer = windowLayer();
    NodeUI* below = placed(layer.get(), layer.get(), {100, 50}, {100, 50});
    NodeUI* above = placed(layer.get(), layer.get(), {120, 60}, {100, 50});
    // Same rectangle as below, but hidden.
    NodeUI* hidden = placed(layer.get(), layer.get(), {100, 50}, {100, 50});
    hidden->setVisible(false);
    Heard heard;
    int frame = 0;
    for (NodeUI* node : {below, above, hidden}) listen(node, &heard, &frame);
    for (; frame < 3; ++frame) runFrame(layer.get(), {kOver, Button::None});
    // The ray reports every element it crosses: the upper element does not shadow the lower one,
    // and the hidden element still hears mousein.
    EXPECT_EQ(heard, (Heard{{2, "mousein"}, {2, "mousein"}, {2, "mousein"}}));
    for (NodeUI* node : {below, above, hidden}) EXPECT_TRUE(node->isHovered);
}

TEST_F(UILayerGl, MouseDisabledElementsResizeButHaveNoColliderAndNoEvents) {
    auto layer = windowLayer();
    BulletWorld* world = layer->world;
    EXPECT_EQ(world->world->getNumCollisionObjects(), 1) << "the layer's own zero-size collider";
    NodeUI* quiet = placed(layer.get(), layer.get(), {100, 50}, {100, 50}, false);
    EXPECT_EQ(quiet->body, nullptr);
    EXPECT_EQ(quiet->shape, nullptr);
    Heard heard;
    int frame = 0;
    listen(quiet, &heard, &frame);
    for (; frame < 3; ++frame) runFrame(layer.get(), {kOver, Button::None});
    EXPECT_TRUE(heard.empty());
    // The layout is still resolved: the background's wrapper is scaled to the element's 100 x 50
    // pixels.
    EXPECT_FALSE(quiet->layoutDirty);
    EXPECT_EQ(quiet->background->firstParent()->scaleVector, glm::vec3(100.0f, 50.0f, 1.0f));
    EXPECT_EQ(world->world->getNumCollisionObjects(), 1);
}

TEST_F(UILayerGl, TurningPickingOffTakesTheBodyOutAndOnPutsItBack) {
    auto layer = windowLayer();
    BulletWorld* world = layer->world;
    NodeUI* element = placed(layer.get(), layer.get(), {100, 50}, {100, 50});
    runFrame(layer.get(), {kOver, Button::None});
    EXPECT_EQ(world->world->getNumCollisionObjects(), 2);
    EXPECT_TRUE(element->rayHit);

    // Disabling picking removes the body and shape from the world at once, without waiting for an
    // update.
    element->setMouseEnabled(false);
    EXPECT_EQ(element->body, nullptr);
    EXPECT_EQ(element->shape, nullptr);
    EXPECT_EQ(world->world->getNumCollisionObjects(), 1);

    element->setMouseEnabled(true);
    EXPECT_NE(element->body, nullptr);
    EXPECT_EQ(world->world->getNumCollisionObjects(), 2);

    layer->removeChild(element);
    delete element;
    EXPECT_EQ(world->world->getNumCollisionObjects(), 1) << "a destroyed element takes its body out";
}

TEST_F(UILayerGl, ResizeSetsTheCameraAndResolvesTheTree) {
    // Zero bounds give a measured width of 0 before any resize.
    UILayer layer(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(layer.getMeasuredWidth(), 0.0f);
    EXPECT_EQ(layer.camera.nearClip, -1000.0f);
    EXPECT_EQ(layer.camera.farClip, 1000.0f);
    // Half the layer's size in each direction, resolved again on each resize below.
    auto* half = new NodeUI(layer.world, false);
    half->setRationalWidth(0.5f, nullptr);
    half->setRationalHeight(0.5f, nullptr);
    layer.addChild(half);
    struct Row {
        float left, right, bottom, top;
        UIUnitKind kind;
        float layerWidth;
        float childWidth;
        float childHeight;
    };
    // In row 2, edges 10 to 110 and 20 to 60 give a 100 x 40 layer and a 50 x 20 child. Row 3
    // spans only 0.5, which the layer records as a fraction and measures as 0, so the child
    // measures 0 too.
    const std::vector<Row> rows = {
        {0, 800, 0, 600, UIUnitKind::Pixels, 800, 400, 300},
        {10, 110, 20, 60, UIUnitKind::Pixels, 100, 50, 20},
        {0, 0.5f, 0, 0.5f, UIUnitKind::Fraction, 0, 0, 0},
        {0, 64, 0, 48, UIUnitKind::Pixels, 64, 32, 24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.right);
        layer.resize(row.left, row.right, row.bottom, row.top);
        EXPECT_EQ(layer.camera.left, row.left);
        EXPECT_EQ(layer.camera.right, row.right);
        EXPECT_EQ(layer.camera.bottom, row.bottom);
        EXPECT_EQ(layer.camera.top, row.top);
        EXPECT_EQ(layer.width.kind, row.kind);
        EXPECT_EQ(layer.getMeasuredWidth(), row.layerWidth);
        EXPECT_EQ(half->getMeasuredWidth(), row.childWidth);
        EXPECT_EQ(half->getMeasuredHeight(), row.childHeight);
    }
    // A right edge to the left of the left edge leaves the width Auto.
    layer.resize(10.0f, 5.0f, 0.0f, 10.0f);
    EXPECT_EQ(layer.width.kind, UIUnitKind::Auto);
}

TEST_F(UILayerGl, TheDebugDrawerStaysTheLastChild) {
    auto layer = windowLayer();
    // Debug drawing is off (mode 0), but the drawer is still attached to the layer's world.
    EXPECT_EQ(layer->debugDrawer->getDebugMode(), 0);
    EXPECT_EQ(layer->world->world->getDebugDrawer(), layer->debugDrawer);
    // A child added at the end pushes the drawer out of last place until the next update.
    layer->childTransform->addChild(new Sprite(layer->shader), true);
    EXPECT_NE(layer->childTransform->children.back(), layer->debugDrawer);
    layer->update(&step);
    ASSERT_EQ(layer->childTransform->children.size(), 3u);
    EXPECT_EQ(layer->childTransform->children.back(), layer->debugDrawer);
    EXPECT_EQ(layer->debugDrawer->firstParent(), layer->childTransform);
}

TEST_F(UILayerGl, RenderPutsTheMatrixStackAndDepthTestBack) {
    auto layer = windowLayer();
    placed(layer.get(), layer.get(), {100, 50}, {100, 50});
    // Resolves the layout before any render.
    layer->update(&step);
    for (bool depthOn : {true, false}) {
        SCOPED_TRACE(depthOn);
        if (depthOn) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        MatrixStack stack;
        RenderOptions options;
        stack.viewMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 2.0f, 3.0f));
        stack.projectionMatrix = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f));
        stack.currentModelMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(-4.0f, 0.0f, 0.0f));
        // Pushed so the stack holds an entry whose restoration is checked too.
        stack.pushMatrix();
        const MatrixStack before = stack;
        layer->render(&stack, &options);
        EXPECT_EQ(stack.viewMatrix, before.viewMatrix);
        EXPECT_EQ(stack.projectionMatrix, before.projectionMatrix);
        EXPECT_EQ(stack.currentModelMatrix, before.currentModelMatrix);
        EXPECT_EQ(stack.matrixStack, before.matrixStack);
        EXPECT_EQ(options.overrideShader, nullptr);
        // Depth testing is put back to its state before render, whether it was on or off.
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, depthOn);
    }
    // Left off for the tests that follow.
    glDisable(GL_DEPTH_TEST);
}

TEST_F(UILayerGl, TheCursorSpriteFollowsTheMouseFromItsTopLeftCorner) {
    // Runs from the source root so that relative file paths used by addMouseIndicator resolve
    // against the source tree.
    WorkingDirectory inSources(SOURCE_ROOT);
    auto layer = windowLayer();
    Sprite* cursor = layer->addMouseIndicator();
    EXPECT_EQ(layer->mouseIndicator, cursor);
    ASSERT_EQ(cursor->mesh->textures.size(), 1u);
    EXPECT_EQ(cursor->mesh->magFilter, GL_NEAREST);
    EXPECT_EQ(cursor->mesh->minFilter, GL_NEAREST);
    // The quad spans x 0 to 1 and y 0 to -1, hanging right and down from its origin. Moving the
    // wrapper to the cursor therefore puts the cursor on the sprite's top-left corner.
    for (const Vertex& vertex : cursor->mesh->vertices) {
        EXPECT_TRUE(vertex.x == 0.0f || vertex.x == 1.0f);
        EXPECT_TRUE(vertex.y == 0.0f || vertex.y == -1.0f);
    }
    runFrame(layer.get(), {{100, 200}, Button::None});
    Transform* wrapper = cursor->firstParent();
    EXPECT_EQ(wrapper->translationVector, glm::vec3(100.0f, 200.0f, 0.0f));
    // Each unit of the quad becomes 32 pixels.
    EXPECT_EQ(wrapper->scaleVector, glm::vec3(32.0f, 32.0f, 1.0f));
    runFrame(layer.get(), {{30, 40}, Button::None});
    EXPECT_EQ(wrapper->translationVector, glm::vec3(30.0f, 40.0f, 0.0f));

    // Only one cursor sprite is allowed per layer; a second request throws.
    try {
        layer->addMouseIndicator();
        FAIL() << "a second cursor was made";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "mouse already exists");
    }
}

}  // namespace
