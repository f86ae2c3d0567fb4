/*
 * Draws a Box2D world's shapes with four unit line sprites sharing one component shader. render
 * hands the frame's stack and options to the drawer and calls DebugDraw. Box2D then calls a Draw
 * method per shape, which moves one sprite's wrapper Transform over that shape and renders it at
 * once, so each reuse of a sprite is drawn before the next call moves it.
 */
#include "physics/Box2DDebugDrawer.h"

#include <cmath>
#include <vector>

#include <GL/glew.h>

#include "core/Transform.h"
#include "physics/Box2DWorld.h"
#include "physics/DebugDrawState.h"
#include "render/MeshInterface.h"
#include "render/Sprite.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderComponentMVP.h"
#include "render/shader/ShaderComponentTexture.h"

namespace {

// Lifts the outlines just off the plane of the sprites they trace.
constexpr float kLift = 0.0001f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.017453292f;

struct Point {
    float x;
    float y;
};

// Each point becomes one vertex carrying the colour, indexed in order, so GL_LINES joins points in
// pairs and GL_LINE_STRIP chains them; z is the small lift.
void fillLines(Sprite* sprite, GLenum primitive, const std::vector<Point>& points, const std::vector<float>& colour) {
    MeshInterface* mesh = sprite->mesh;
    mesh->primitiveType = primitive;
    mesh->vertices.clear();
    mesh->indices.clear();
    for (const Point& p : points) {
        mesh->indices.push_back(static_cast<std::uint32_t>(mesh->vertices.size()));
        mesh->vertices.emplace_back(p.x, p.y, kLift, colour[0], colour[1], colour[2], colour[3], 0.0f, 0.0f, 0.0f,
                                    0.0f, 0.0f);
    }
    mesh->dirty = true;
}

// The turn about +Z by the direction of (dx, dy), through degrees as the
// rest of the engine's rotations are.
glm::quat turnTowards(float dx, float dy) {
    const float half = std::atan2(dy, dx) * kDegreesPerRadian * kRadiansPerDegree / 2.0f;
    // A turn by angle a about +Z is the quaternion (cos a/2, 0, 0, sin a/2): direction (0, 2)
    // gives a = 90°, so w and z both come to about 0.707.
    return glm::quat(std::cos(half), 0.0f, 0.0f, std::sin(half));
}

}  // namespace

Box2DDebugDrawer::Box2DDebugDrawer(Box2DWorld* world)
    : NodeShadable(nullptr),
      segmentSprite(new Sprite(nullptr)),
      axesSprite(new Sprite(nullptr)),
      circleSprite(new Sprite(nullptr)),
      polygonSprite(new Sprite(nullptr)),
      world(world) {
    // Set here rather than through the virtual base's constructor, which a
    // class deriving from this one would call in its place.
    auto* componentShader = new ComponentShaderBase(false);
    shader = componentShader;
    ++shader->referenceCount;
    componentShader->components.push_back(new ShaderComponentMVP(componentShader));
    componentShader->components.push_back(new ShaderComponentTexture(componentShader));
    componentShader->compileShader();

    fillLines(segmentSprite, GL_LINES, {{0.0f, 0.0f}, {1.0f, 0.0f}}, {0.0f, 0.0f, 1.0f, 1.0f});
    // Red x axis, green y axis.
    fillLines(axesSprite, GL_LINES, {{0.0f, 0.0f}, {1.0f, 0.0f}}, {255.0f, 0.0f, 0.0f, 1.0f});
    {
        MeshInterface* axes = axesSprite->mesh;
        // Two more vertices after the red pair make a second line, along y.
        for (const Point& p : {Point{0.0f, 0.0f}, Point{0.0f, 1.0f}}) {
            axes->indices.push_back(static_cast<std::uint32_t>(axes->vertices.size()));
            axes->vertices.emplace_back(p.x, p.y, kLift, 0.0f, 255.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        }
    }
    std::vector<Point> circle;
    // Sixteen points from angle 0 to 2π, the last back on the first, give 15 chords of a unit
    // circle.
    for (int i = 0; i <= 15; ++i) {
        const float a = static_cast<float>(i) / 15.0f * 2.0f * 3.14159f;
        circle.push_back({std::cos(a), std::sin(a)});
    }
    fillLines(circleSprite, GL_LINE_STRIP, circle, {0.0f, 1.0f, 1.0f, 1.0f});
    fillLines(polygonSprite, GL_LINE_STRIP, {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}},
              {0.8f, 0.5f, 0.6f, 1.0f});
    // Index 0 again closes the strip: five indices, four edges of the unit square.
    polygonSprite->mesh->indices.push_back(0);

    for (Sprite* sprite : {segmentSprite, axesSprite, circleSprite, polygonSprite}) sprite->setShader(shader, true);
    // Each sprite's wrapper under the drawer's Transform is what the Draw methods move.
    for (Sprite* sprite : {segmentSprite, axesSprite, circleSprite, polygonSprite}) childTransform->addChild(sprite);
}

Box2DDebugDrawer::~Box2DDebugDrawer() {
    // The shader stays the drawer's own while the drawer lives; from now on it
    // belongs to whoever still holds it (a sprite built on it, say), and the
    // holder that gives back the last reference deletes it. The releases
    // follow: this node's, then its sprites'.
    shader->autoRelease = true;
}

void Box2DDebugDrawer::render(MatrixStack* stack, RenderOptions* options) {
    if (!visible) return;
    // The state object lives for this call, so line width and depth test come back when render
    // returns.
    DebugDrawState state;
    if (drawingEnabled) {
        // Box2D calls the Draw methods only inside DebugDraw, so stack and options are set just
        // for its span.
        currentStack = stack;
        currentOptions = options;
        world->world->DebugDraw();
        currentStack = nullptr;
        currentOptions = nullptr;
    }
}

void Box2DDebugDrawer::load() {
    for (Sprite* sprite : {axesSprite, circleSprite, polygonSprite, segmentSprite}) sprite->load();
}

void Box2DDebugDrawer::unload() {
    for (Sprite* sprite : {axesSprite, circleSprite, polygonSprite, segmentSprite}) sprite->unload();
}

// Renders the sprite's wrapper with the stack and options that render set.
void Box2DDebugDrawer::renderPlaced(Sprite* sprite) { sprite->firstParent()->render(currentStack, currentOptions); }

void Box2DDebugDrawer::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color&) {
    if (vertexCount == 4) {
        Transform* t = polygonSprite->firstParent();
        // Corners (0,0), (4,0), (4,2), (0,2) give side (4,0) and up (0,2): the square goes to the
        // first corner, turned 0°, stretched 4 by 2.
        const b2Vec2 side = vertices[1] - vertices[0];
        const b2Vec2 up = vertices[3] - vertices[0];
        t->reset();
        t->translate(vertices[0].x, vertices[0].y, kLift, false);
        t->rotate(std::atan2(side.y, side.x) * kDegreesPerRadian, 0.0f, 0.0f, 1.0f, RotationSpace::Object);
        t->scale(side.Length(), up.Length(), 1.0f, false);
    }
    renderPlaced(polygonSprite);
}

void Box2DDebugDrawer::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    // Solid polygons are drawn as outlines; the colour goes unused.
    DrawPolygon(vertices, vertexCount, color);
}

void Box2DDebugDrawer::DrawCircle(const b2Vec2& center, float radius, const b2Color&) {
    Transform* t = circleSprite->firstParent();
    t->translate(center.x, center.y, 0.0f, false);
    // The unit circle is scaled by the radius, so radius 3 spans 6 units.
    t->scale(radius, radius, radius, false);
    renderPlaced(circleSprite);
}

void Box2DDebugDrawer::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2&, const b2Color& color) {
    DrawCircle(center, radius, color);
}

void Box2DDebugDrawer::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color&) {
    Transform* t = segmentSprite->firstParent();
    const b2Vec2 d = p2 - p1;
    const float length = d.Length();
    t->translate(p1.x, p1.y, 0.0f, false);
    // From p1 (1,1) to p2 (1,3) the unit segment turns 90° and scales to length 2.
    t->setOrientation(turnTowards(d.x, d.y));
    t->scale(length, length, length, false);
    renderPlaced(segmentSprite);
}

void Box2DDebugDrawer::DrawTransform(const b2Transform& xf) {
    Transform* t = axesSprite->firstParent();
    t->translate(xf.p.x, xf.p.y, 0.0f, false);
    // q.c and q.s are the cosine and sine of the body's angle, so atan2 of them gives back that
    // angle; the axes keep unit length.
    t->setOrientation(turnTowards(xf.q.c, xf.q.s));
    renderPlaced(axesSprite);
}

void Box2DDebugDrawer::DrawPoint(const b2Vec2&, float, const b2Color&) {}
