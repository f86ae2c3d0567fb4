#pragma once
// Draws the shapes of a Box2D world over the scene, for debugging. Rather
// than building geometry per shape, it keeps four unit line meshes (segment,
// axes, circle, square), and for each shape Box2D reports it places the
// matching sprite's Transform over the shape and draws it with the frame's
// matrix stack and render options.

#include <box2d/box2d.h>

#include "core/Entity.h"
#include "core/NodeShadable.h"

class Box2DWorld;
class Sprite;

class Box2DDebugDrawer : public b2Draw, public virtual Entity, public virtual NodeShadable {
public:
    // The world is drawn only while this is set.
    bool drawingEnabled = false;
    Sprite* segmentSprite;
    Sprite* axesSprite;
    Sprite* circleSprite;
    Sprite* polygonSprite;
    // Not owned.
    Box2DWorld* world;
    // Set only while the world reports its shapes.
    MatrixStack* currentStack = nullptr;
    RenderOptions* currentOptions = nullptr;

    explicit Box2DDebugDrawer(Box2DWorld* world);
    // Gives the shader to its remaining holders: the last release deletes it.
    ~Box2DDebugDrawer() override;

    Box2DDebugDrawer(const Box2DDebugDrawer&) = delete;
    Box2DDebugDrawer& operator=(const Box2DDebugDrawer&) = delete;

    // Only four-vertex polygons (the engine's boxes) move the square; any
    // other polygon redraws it where the last box put it.
    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    // Points are only reported for edges and joints, which the engine never
    // makes.
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

    // Draws the world (when enabled) with line width 2.5 and no depth test,
    // and restores both. The child Transform is not rendered: the sprites
    // appear only through the Draw operations.
    void render(MatrixStack* stack, RenderOptions* options) override;
    void load() override;
    void unload() override;

private:
    void renderPlaced(Sprite* sprite);
};
