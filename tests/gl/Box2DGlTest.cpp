/*
 * Runs Box2DSprite and Box2DDebugDrawer under a real GL context. The fixture draws into a frame
 * buffer of window size with identity matrices and resets the GL state it touches before and after
 * each test. The sprite tests check how a fixture and its quad are sized from a sampler region or
 * an explicit size, and from the scale and parent. They also check how a dynamic sprite falls onto
 * a static one while updating its children. The drawer tests check the four line meshes it builds
 * and where each shape call places them. They also cover the GL state that render sets and
 * restores, the pixels drawn, the shader's reference count across owners, and load and unload.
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
#include "physics/Box2DDebugDrawer.h"
#include "physics/Box2DSprite.h"
#include "physics/Box2DWorld.h"
#include "render/MeshInterface.h"
#include "render/Sprite.h"
#include "render/StandardFrameBuffer.h"
#include "render/Texture.h"
#include "render/TextureSampler.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderComponentMVP.h"
#include "render/shader/ShaderComponentTexture.h"
#include "support/GlContext.h"
#include "support/GpuTestHelpers.h"

namespace {

// 180 / pi.
constexpr float kDegreesPerRadian = 57.29578f;

// Reads the line width currently set in the GL state.
GLfloat lineWidth() {
    GLfloat width = 0.0f;
    glGetFloatv(GL_LINE_WIDTH, &width);
    return width;
}

// A rotation by a about z alone is the quaternion (cos(a/2), 0, 0, sin(a/2)), so twice atan2(z, w)
// recovers a; for 90 degrees, w = z = 0.7071 gives 2 * pi/4 = pi/2.
float zAngleOf(const glm::quat& q) { return 2.0f * std::atan2(q.z, q.w); }

// Only the two durations are set; the other fields of Step keep their defaults.
Step stepOf(double targetFrameDuration, double deltaTime) {
    Step step;
    step.targetFrameDuration = targetFrameDuration;
    step.deltaTime = deltaTime;
    return step;
}

// Draws into a frame buffer of the window's size with identity matrices, so
// scene coordinates are clip coordinates.
class Box2DGl : public GlTest {
protected:
    // Created in SetUp and deleted in TearDown.
    StandardFrameBuffer* frameBuffer = nullptr;
    MatrixStack stack;
    RenderOptions options;

    void SetUp() override {
        GlTest::SetUp();
        frameBuffer = new StandardFrameBuffer(true);
        // Bound before the viewport and the clear, so both apply to this buffer.
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer->frameBufferId);
        glViewport(0, 0, kWindowWidth, kWindowHeight);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        // Opaque black colour and cleared depth, with a line width of 1 and depth test on, give
        // every test the same starting state.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLineWidth(1.0f);
        glEnable(GL_DEPTH_TEST);
    }

    // Unbinds the buffer before deleting it, then puts the line width and depth test back to GL's
    // defaults of 1 and off.
    void TearDown() override {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        delete frameBuffer;
        glUseProgram(0);
        glLineWidth(1.0f);
        glDisable(GL_DEPTH_TEST);
    }
};

// ---------------------------------------------------------------- Box2DSprite

ComponentShaderBase* makeTexturedShader() {
    // A shader with only the MVP and texture components, compiled before it is handed to a sprite.
    auto* shader = new ComponentShaderBase(true);
    shader->components.push_back(new ShaderComponentMVP(shader));
    shader->components.push_back(new ShaderComponentTexture(shader));
    shader->compileShader();
    return shader;
}

// A texture that is never loaded: only its size matters to the sprite.
Texture* textureOfSize(int width, int height) {
    // Width and height are set by hand, because the sprite reads only the size.
    auto* texture = new Texture("unused.png", false, true, false);
    texture->width = width;
    texture->height = height;
    return texture;
}

// halfWidth and halfHeight are the expected half extents of both the fixture box and the quad.
struct SpriteBoxCase {
    const char* name;
    bool withParent;
    glm::vec3 scale;
    float halfWidth;
    float halfHeight;
};

class Box2DSpriteBox : public Box2DGl, public ::testing::WithParamInterface<SpriteBoxCase> {};

TEST_P(Box2DSpriteBox, FixtureAndQuadFollowTheRegionScaleAndParent) {
    const SpriteBoxCase c = GetParam();
    Box2DWorld world(b2Vec2(0.0f, -10.0f));
    Texture* texture = textureOfSize(128, 64);
    // A 64 by 32 region at the origin of a 128 by 64 texture covers u from 0 to 0.5 and v from 0
    // to 0.25.
    auto* sampler = new TextureSampler(texture, 64.0f, 32.0f, 0.0f, 0.0f);
    // The test's own hold, so the sampler outlives the sprite until the release at the end.
    ++sampler->referenceCount;
    Transform root;
    auto* sprite = new Box2DSprite(&world, sampler, b2_dynamicBody, makeTexturedShader(), 0.01f);
    if (c.withParent) root.addChild(sprite, false);
    // Scaled after the parent is set, so that the fixture made next sees both.
    sprite->childTransform->scale(c.scale, false);

    b2Filter filter;
    int tag = 7;
    // The last argument true makes the fixture a sensor, and the tag's address becomes its user
    // data.
    b2Fixture* fixture = sprite->createFixture(filter, &tag, true);

    auto* box = static_cast<b2PolygonShape*>(fixture->GetShape());
    ASSERT_EQ(box->m_count, 4);
    // The region at a scale of 0.01 is 0.64 by 0.32, half 0.32 by 0.16. The sprite's scale counts
    // only under a parent: (-2, 3) gives 2 * 0.32 = 0.64 and 3 * 0.16 = 0.48, with the sign
    // dropped.
    const float hw = c.halfWidth;
    const float hh = c.halfHeight;
    // Corners counter-clockwise from the bottom left. The bottom corners take v = 0.25 and the top
    // ones v = 0.
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    const float uvs[4][2] = {{0.0f, 0.25f}, {0.5f, 0.25f}, {0.5f, 0.0f}, {0.0f, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(box->m_vertices[i].x, corners[i][0], 1e-6f) << i;
        EXPECT_NEAR(box->m_vertices[i].y, corners[i][1], 1e-6f) << i;
        const Vertex& vertex = sprite->mesh->vertices.at(static_cast<unsigned>(i));
        EXPECT_NEAR(vertex.x, corners[i][0], 1e-6f) << i;
        EXPECT_NEAR(vertex.y, corners[i][1], 1e-6f) << i;
        EXPECT_EQ(vertex.z, 0.0f);
        EXPECT_FLOAT_EQ(vertex.u, uvs[i][0]) << i;
        EXPECT_FLOAT_EQ(vertex.v, uvs[i][1]) << i;
    }
    // Setting the vertices leaves the mesh marked for upload.
    EXPECT_TRUE(sprite->mesh->dirty);
    EXPECT_TRUE(fixture->IsSensor());
    // Friction, restitution and density are the same in every case.
    EXPECT_EQ(fixture->GetFriction(), 0.5f);
    EXPECT_EQ(fixture->GetRestitution(), 0.0f);
    EXPECT_EQ(fixture->GetDensity(), 1.0f);
    EXPECT_EQ(fixture->GetUserData().pointer, reinterpret_cast<std::uintptr_t>(&tag));
    ASSERT_EQ(sprite->mesh->textures.size(), 1u);
    EXPECT_EQ(sprite->mesh->textures[0], texture);
    // Held by the sampler and by the quad.
    EXPECT_EQ(texture->referenceCount, 2);

    // Taken out of the root first, so the root keeps no pointer to a deleted child.
    if (c.withParent) {
        root.removeChild(sprite);
    }
    delete sprite;
    // Deleting the sprite also destroys its body in the world.
    EXPECT_EQ(world.world->GetBodyCount(), 0);
    // Only the sampler still holds the texture, and the release below drops the test's hold on the
    // sampler.
    EXPECT_EQ(texture->referenceCount, 1);
    sampler->release();
}

// The lambda names each case after its name field.
INSTANTIATE_TEST_SUITE_P(Regions, Box2DSpriteBox,
                         ::testing::Values(SpriteBoxCase{"NoParent", false, {1.0f, 1.0f, 1.0f}, 0.32f, 0.16f},
                                           SpriteBoxCase{"NoParentScaled", false, {-2.0f, 3.0f, 1.0f}, 0.32f, 0.16f},
                                           SpriteBoxCase{"ParentScaled", true, {-2.0f, 3.0f, 1.0f}, 0.64f, 0.48f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Box2DGl, Box2DSpriteWithExplicitSizeIsStaticAndKeepsItsTextureCoordinates) {
    Box2DWorld world(b2Vec2(0.0f, -10.0f));
    // Without a sampler the body is static. At 0.01 the size of 200 by 100 becomes 2 by 1, so the
    // corners are at plus or minus 1 and plus or minus 0.5.
    Box2DSprite sprite(&world, makeTexturedShader(), 200.0f, 100.0f, 5.0f, 6.0f, 0.01f);
    std::vector<std::pair<float, float>> uvsBefore;
    for (const Vertex& vertex : sprite.mesh->vertices) uvsBefore.emplace_back(vertex.u, vertex.v);

    sprite.createFixture(b2Filter(), nullptr, false);
    // Two calls put two fixtures on the one body.
    b2Fixture* second = sprite.createFixture(b2Filter(), nullptr, false);

    EXPECT_EQ(sprite.body->GetType(), b2_staticBody);
    EXPECT_FALSE(sprite.fromSampler);
    EXPECT_TRUE(sprite.mesh->textures.empty());
    EXPECT_EQ(second->GetDensity(), 1.0f);
    int fixtures = 0;
    // Walks the body's fixture list to count them.
    for (b2Fixture* f = sprite.body->GetFixtureList(); f != nullptr; f = f->GetNext()) ++fixtures;
    EXPECT_EQ(fixtures, 2);
    const float corners[4][2] = {{-1.0f, -0.5f}, {1.0f, -0.5f}, {1.0f, 0.5f}, {-1.0f, 0.5f}};
    for (unsigned i = 0; i < 4; ++i) {
        const Vertex& vertex = sprite.mesh->vertices.at(i);
        EXPECT_NEAR(vertex.x, corners[i][0], 1e-6f);
        EXPECT_NEAR(vertex.y, corners[i][1], 1e-6f);
        // Making fixtures leaves the texture coordinates exactly as the constructor set them.
        EXPECT_EQ(vertex.u, uvsBefore[i].first);
        EXPECT_EQ(vertex.v, uvsBefore[i].second);
    }
}

TEST_F(Box2DGl, Box2DSpriteFallsOntoGroundAndUpdatesItsChildren) {
    // Records how often it is updated and the box's translation at each update, to show when
    // children run relative to the box's move.
    struct Counter : NodeChild, NodeUpdatable {
        int updates = 0;
        glm::vec3 seen{0.0f};
        Transform* watched = nullptr;
        void update(Step*) override {
            ++updates;
            seen = watched->translationVector;
        }
    };
    Box2DWorld world(b2Vec2(0.0f, -10.0f));
    // At 0.01 the ground is 10 by 1, centred at the origin, so its top is at y = 0.5.
    Box2DSprite ground(&world, makeTexturedShader(), 1000.0f, 100.0f, 0.0f, 0.0f, 0.01f);
    ground.createFixture(b2Filter(), nullptr, false);
    Texture* texture = textureOfSize(64, 64);
    auto* sampler = new TextureSampler(texture, 64.0f, 64.0f, 0.0f, 0.0f);
    ++sampler->referenceCount;
    // A 64 by 64 region at 1/64 gives a 1 by 1 box, half size 0.5, so it rests with its centre at
    // 0.5 + 0.5 = 1.
    Box2DSprite box(&world, sampler, b2_dynamicBody, makeTexturedShader(), 1.0f / 64.0f);
    // Drops the test's hold taken two lines above.
    sampler->release();
    // Placed at y = 4 before its fixture is made.
    box.setTranslationPhysical(0.0f, 4.0f, 0.0f);
    box.createFixture(b2Filter(), nullptr, false);
    auto* counter = new Counter();
    counter->watched = box.childTransform;
    box.childTransform->addChild(counter, false);

    // 180 steps of 1/60 each, three seconds in all.
    Step step = stepOf(1.0 / 60.0, 1.0 / 60.0);
    for (int frame = 0; frame < 180; ++frame) {
        world.update(&step);
        // The box updates after the world step, so it copies the body's new position.
        box.update(&step);
    }
    // Ground top 0.5, box half size 0.5, within Box2D's skin and slop.
    EXPECT_NEAR(box.childTransform->translationVector.y, 1.0f, 0.02f);
    EXPECT_EQ(counter->updates, 180);
    // The last update of the child saw the final translation, so children run after the box has
    // moved.
    EXPECT_EQ(counter->seen, box.childTransform->translationVector);
}

// ------------------------------------------------------------ Box2DDebugDrawer

TEST_F(Box2DGl, Box2DDebugDrawerBuildsFourUnitLineMeshes) {
    Box2DWorld world(b2Vec2(0.0f, -10.0f));
    Box2DDebugDrawer drawer(&world);
    struct MeshCase {
        Sprite* sprite;
        GLenum primitive;
        std::vector<std::uint32_t> indices;
        std::vector<glm::vec4> colours;
    };
    const glm::vec4 blue(0.0f, 0.0f, 1.0f, 1.0f);
    const glm::vec4 cyan(0.0f, 1.0f, 1.0f, 1.0f);
    const glm::vec4 pink(0.8f, 0.5f, 0.6f, 1.0f);
    // segment, axes, circle, polygon: each mesh's primitive, index order and per-vertex colour.
    const MeshCase cases[] = {
        {drawer.segmentSprite, GL_LINES, {0, 1}, {blue, blue}},
        {drawer.axesSprite, GL_LINES, {0, 1, 2, 3}, {{255, 0, 0, 1}, {255, 0, 0, 1}, {0, 255, 0, 1}, {0, 255, 0, 1}}},
        {drawer.circleSprite, GL_LINE_STRIP, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         std::vector<glm::vec4>(16, cyan)},
        {drawer.polygonSprite, GL_LINE_STRIP, {0, 1, 2, 3, 0}, {pink, pink, pink, pink}},
    };
    for (const MeshCase& c : cases) {
        MeshInterface* mesh = c.sprite->mesh;
        EXPECT_EQ(mesh->primitiveType, c.primitive);
        EXPECT_EQ(mesh->indices, c.indices);
        ASSERT_EQ(mesh->vertices.size(), c.colours.size());
        for (std::size_t i = 0; i < c.colours.size(); ++i) {
            const Vertex& v = mesh->vertices[i];
            EXPECT_EQ(glm::vec4(v.red, v.green, v.blue, v.alpha), c.colours[i]);
            // Every vertex lies at z = 0.0001, with a zero normal and zero texture coordinates.
            EXPECT_EQ(v.z, 0.0001f);
            EXPECT_EQ(glm::vec3(v.nx, v.ny, v.nz), glm::vec3(0.0f));
            EXPECT_EQ(v.u, 0.0f);
            EXPECT_EQ(v.v, 0.0f);
        }
        EXPECT_EQ(c.sprite->shader, drawer.shader);
        // Each sprite sits under a Transform of its own inside the drawer.
        ASSERT_EQ(c.sprite->parents.size(), 1u);
        // The sprite's own parent is a child of the drawer's childTransform.
        EXPECT_TRUE(drawer.childTransform->hasChild(c.sprite->parents[0]));
    }
    // The polygon is the unit square, whose placement DrawPolygon sets by translation, scale and
    // turn.
    const float xs[] = {0, 1, 1, 0};
    const float ys[] = {0, 0, 1, 1};
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_EQ(drawer.polygonSprite->mesh->vertices[i].x, xs[i]);
        EXPECT_EQ(drawer.polygonSprite->mesh->vertices[i].y, ys[i]);
    }
    // Vertex i lies at angle i / 15 of a full turn, so vertex 15 is at (1, 0) again and vertex 5
    // at a third of a turn.
    const Vertex& last = drawer.circleSprite->mesh->vertices[15];
    EXPECT_NEAR(last.x, 1.0f, 1e-5f);
    EXPECT_NEAR(last.y, 0.0f, 1e-5f);
    const Vertex& quarter = drawer.circleSprite->mesh->vertices[5];
    EXPECT_NEAR(quarter.x, std::cos(5.0f / 15.0f * 2.0f * 3.14159f), 1e-6f);
    EXPECT_NEAR(quarter.y, std::sin(5.0f / 15.0f * 2.0f * 3.14159f), 1e-6f);
    // Held by the drawer and its four sprites.
    EXPECT_EQ(drawer.shader->referenceCount, 5);
    // The drawer starts with drawing off and no flags set.
    EXPECT_FALSE(drawer.shader->autoRelease);
    EXPECT_FALSE(drawer.drawingEnabled);
    EXPECT_EQ(drawer.GetFlags(), 0u);
}

// Records the GL state each shape is drawn with.
class RecordingBox2DDrawer : public Box2DDebugDrawer {
public:
    // Naming NodeShadable's constructor here is only allowed for a virtual base, which the most
    // derived class must initialise.
    explicit RecordingBox2DDrawer(Box2DWorld* world) : NodeShadable(nullptr), Box2DDebugDrawer(world) {}
    std::vector<GLfloat> widths;
    std::vector<bool> depthTests;
    // Records the line width and depth test state at the moment of each polygon call, and checks
    // that render has set the stack and options it draws with.
    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override {
        widths.push_back(lineWidth());
        depthTests.push_back(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE);
        EXPECT_NE(currentStack, nullptr);
        EXPECT_NE(currentOptions, nullptr);
        Box2DDebugDrawer::DrawPolygon(vertices, count, colour);
    }
};

// shapesDrawn is 1 when drawing is on, for the one box, and 0 when it is off.
struct DrawStateCase {
    const char* name;
    bool drawing;
    bool depthBefore;
    GLfloat widthBefore;
    std::size_t shapesDrawn;
};

class Box2DDebugDrawerState : public Box2DGl, public ::testing::WithParamInterface<DrawStateCase> {};

TEST_P(Box2DDebugDrawerState, DrawsWithWideLinesAndNoDepthTestAndRestoresBoth) {
    const DrawStateCase c = GetParam();
    Box2DWorld world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    // A static body at the origin with one half-unit box gives exactly one polygon to draw.
    world.world->CreateBody(&def)->CreateFixture(&box, 1.0f);
    RecordingBox2DDrawer drawer(&world);
    world.world->SetDebugDraw(&drawer);
    drawer.SetFlags(b2Draw::e_shapeBit);
    drawer.drawingEnabled = c.drawing;
    if (c.depthBefore) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // A width of 3 in one case shows that render restores the width that was set, not just 1.
    glLineWidth(c.widthBefore);

    drawer.render(&stack, &options);

    // Each drawn shape saw a line width of 2.5 and depth test off, whatever was set before.
    EXPECT_EQ(drawer.widths, std::vector<GLfloat>(c.shapesDrawn, 2.5f));
    EXPECT_EQ(drawer.depthTests, std::vector<bool>(c.shapesDrawn, false));
    EXPECT_EQ(lineWidth(), c.widthBefore);
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, c.depthBefore);
    // render clears both pointers after drawing, even when nothing was drawn.
    EXPECT_EQ(drawer.currentStack, nullptr);
    EXPECT_EQ(drawer.currentOptions, nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(States, Box2DDebugDrawerState,
                         ::testing::Values(DrawStateCase{"DrawingDepthOn", true, true, 1.0f, 1}, DrawStateCase{"DrawingDepthOffWide", true, false, 3.0f, 1},
                                           DrawStateCase{"DisabledDepthOn", false, true, 1.0f, 0},
                                           DrawStateCase{"DisabledDepthOff", false, false, 1.0f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Box2DGl, Box2DDebugDrawerPlacesEachShapeSprite) {
    Box2DWorld world(b2Vec2(0.0f, -10.0f));
    Box2DDebugDrawer drawer(&world);
    // Set by hand, because the shape calls are made outside render.
    drawer.currentStack = &stack;
    drawer.currentOptions = &options;

    // An unturned 2 x 1 box centred at (3, 4).
    const b2Vec2 box[4] = {{2.0f, 3.5f}, {4.0f, 3.5f}, {4.0f, 4.5f}, {2.0f, 4.5f}};
    // The unit square is moved to the first vertex (2, 3.5). The first edge, of length 2, sets x
    // scale and angle, and the edge from the first vertex to the last, of length 1, sets y scale.
    drawer.DrawPolygon(box, 4, b2Color());
    Transform* polygon = drawer.polygonSprite->parents[0];
    EXPECT_EQ(polygon->translationVector, glm::vec3(2.0f, 3.5f, 0.0001f));
    EXPECT_EQ(polygon->scaleVector, glm::vec3(2.0f, 1.0f, 1.0f));
    EXPECT_NEAR(zAngleOf(polygon->orientation), 0.0f, 1e-7f);

    // A triangle leaves the square where the box put it.
    const b2Vec2 triangle[3] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    // Only four-vertex polygons move the square.
    drawer.DrawSolidPolygon(triangle, 3, b2Color());
    EXPECT_EQ(polygon->translationVector, glm::vec3(2.0f, 3.5f, 0.0001f));

    // A box turned by 90 degrees: its first edge points along +y.
    const b2Vec2 turned[4] = {{1.0f, 0.0f}, {1.0f, 3.0f}, {-1.0f, 3.0f}, {-1.0f, 0.0f}};
    // The first edge runs from (1, 0) to (1, 3), length 3 along +y, so the angle is 90 degrees.
    // The last vertex (-1, 0) lies 2 away, so the y scale is 2.
    drawer.DrawPolygon(turned, 4, b2Color());
    EXPECT_EQ(polygon->translationVector, glm::vec3(1.0f, 0.0f, 0.0001f));
    EXPECT_NEAR(polygon->scaleVector.x, 3.0f, 1e-6f);
    EXPECT_NEAR(polygon->scaleVector.y, 2.0f, 1e-6f);
    EXPECT_NEAR(zAngleOf(polygon->orientation), 90.0f / kDegreesPerRadian, 1e-6f);

    // A circle is placed at its centre with the radius as a uniform scale, z = 0 and no turn.
    drawer.DrawCircle(b2Vec2(1.0f, 1.0f), 0.5f, b2Color());
    Transform* circle = drawer.circleSprite->parents[0];
    EXPECT_EQ(circle->translationVector, glm::vec3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(circle->scaleVector, glm::vec3(0.5f));
    EXPECT_EQ(circle->orientation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A solid circle is placed the same way, through the same sprite.
    drawer.DrawSolidCircle(b2Vec2(-1.0f, 2.0f), 2.0f, b2Vec2(1.0f, 0.0f), b2Color());
    EXPECT_EQ(circle->translationVector, glm::vec3(-1.0f, 2.0f, 0.0f));
    EXPECT_EQ(circle->scaleVector, glm::vec3(2.0f));

    // A segment from (0, 0) to (0, 2) starts at the origin, scales x and z by its length of 2 and
    // turns 90 degrees.
    drawer.DrawSegment(b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 2.0f), b2Color());
    Transform* segment = drawer.segmentSprite->parents[0];
    EXPECT_EQ(segment->translationVector, glm::vec3(0.0f));
    EXPECT_NEAR(segment->scaleVector.x, 2.0f, 1e-6f);
    EXPECT_NEAR(segment->scaleVector.z, 2.0f, 1e-6f);
    EXPECT_NEAR(zAngleOf(segment->orientation), 90.0f / kDegreesPerRadian, 1e-6f);

    // The axes take the transform's position and angle, with unit scale.
    b2Transform xf(b2Vec2(5.0f, 6.0f), b2Rot(-0.5f));
    drawer.DrawTransform(xf);
    Transform* axes = drawer.axesSprite->parents[0];
    EXPECT_EQ(axes->translationVector, glm::vec3(5.0f, 6.0f, 0.0f));
    EXPECT_EQ(axes->scaleVector, glm::vec3(1.0f));
    EXPECT_NEAR(zAngleOf(axes->orientation), -0.5f, 1e-6f);
}

// Draws one box of half size 0.5 through render with identity matrices and checks the outline's
// pixels.
TEST_F(Box2DGl, Box2DDebugDrawerDrawsABoxOutlineInThePolygonColour) {
    glDisable(GL_DEPTH_TEST);
    Box2DWorld world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    world.world->CreateBody(&def)->CreateFixture(&box, 1.0f);
    Box2DDebugDrawer drawer(&world);
    world.world->SetDebugDraw(&drawer);
    drawer.SetFlags(b2Draw::e_shapeBit);
    drawer.drawingEnabled = true;

    drawer.render(&stack, &options);

    // The outline runs along x = 0.5 (pixel column 240) and y = -0.5 (row 60).
    EXPECT_TRUE(pixelNear(readPixel(240, 120), {204, 128, 153, 255}));
    EXPECT_TRUE(pixelNear(readPixel(160, 60), {204, 128, 153, 255}));
    // The centre stays black, because only the outline is drawn.
    EXPECT_TRUE(pixelNear(readPixel(160, 120), {0, 0, 0, 255}));
}

TEST_F(Box2DGl, Box2DDebugDrawerLeavesItsShaderToTheHoldersThatOutliveIt) {
    // Leak checking confirms that the last holder deletes the shader.
    glDisable(GL_DEPTH_TEST);
    // Three cases: no other holder, another holder deleted before the drawer, and one that
    // outlives it.
    enum class Other { None, GoesFirst, Outlives };
    for (Other other : {Other::None, Other::GoesFirst, Other::Outlives}) {
        SCOPED_TRACE(static_cast<int>(other));
        glClear(GL_COLOR_BUFFER_BIT);
        Box2DWorld world(b2Vec2(0.0f, -10.0f));
        auto* drawer = new Box2DDebugDrawer(&world);
        Shader* shader = drawer->shader;
        // A sprite made with the drawer's shader takes one more hold on it.
        Sprite* sprite = other == Other::None ? nullptr : new Sprite(shader);
        if (other == Other::GoesFirst) {
            delete sprite;
            // After the extra sprite goes, the drawer and its four sprites hold it again.
            EXPECT_EQ(shader->referenceCount, 5);
        }
        delete drawer;
        if (other != Other::Outlives) continue;

        // After the drawer is deleted, the outliving sprite holds the only reference and can still
        // draw with the shader.
        EXPECT_EQ(shader->referenceCount, 1);
        // The white unit quad covers the middle half of the picture.
        sprite->render(&stack, &options);
        EXPECT_TRUE(pixelNear(readPixel(160, 120), {255, 255, 255, 255}));
        EXPECT_TRUE(pixelNear(readPixel(40, 30), {0, 0, 0, 255}));
        delete sprite;
    }
}

TEST_F(Box2DGl, Box2DDebugDrawerLoadsAndUnloadsItsSprites) {
    Box2DWorld world(b2Vec2(0.0f, -10.0f));
    Box2DDebugDrawer drawer(&world);
    // unload clears the loaded flag on all four sprites, and load sets it again.
    drawer.unload();
    for (Sprite* sprite : {drawer.segmentSprite, drawer.axesSprite, drawer.circleSprite, drawer.polygonSprite}) {
        EXPECT_FALSE(sprite->loaded);
    }
    drawer.load();
    for (Sprite* sprite : {drawer.segmentSprite, drawer.axesSprite, drawer.circleSprite, drawer.polygonSprite}) {
        EXPECT_TRUE(sprite->loaded);
    }
}

}  // namespace
