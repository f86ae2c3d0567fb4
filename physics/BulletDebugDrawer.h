#pragma once
// Bullet's debug drawing for one dynamics world: rendering the node makes the
// world report its lines, spheres, triangles and contact points, which are
// drawn at once in immediate mode with the drawer's own shader in use.
// Needs the compatibility context the engine asks for.

#include <btBulletDynamicsCommon.h>

#include "core/Entity.h"

class ComponentShaderBase;

class BulletDebugDrawer : public btIDebugDraw, public virtual Entity {
public:
    // Bullet's debug mode bits; 0 draws nothing.
    int debugMode = 0;
    // Not owned.
    btDiscreteDynamicsWorld* world;
    // Owned: deleted, not released, by the destructor.
    ComponentShaderBase* shader;

    explicit BulletDebugDrawer(btDiscreteDynamicsWorld* world);
    ~BulletDebugDrawer() override;

    BulletDebugDrawer(const BulletDebugDrawer&) = delete;
    BulletDebugDrawer& operator=(const BulletDebugDrawer&) = delete;

    using btIDebugDraw::drawLine;
    using btIDebugDraw::drawSphere;
    using btIDebugDraw::drawTriangle;

    void drawLine(const btVector3& from, const btVector3& to, const btVector3& fromColor,
                  const btVector3& toColor) override;
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
    void drawSphere(const btVector3& p, btScalar radius, const btVector3& color) override;
    void drawTriangle(const btVector3& a, const btVector3& b, const btVector3& c, const btVector3& color,
                      btScalar alpha) override;
    void drawContactPoint(const btVector3& point, const btVector3& normal, btScalar distance, int lifeTime,
                          const btVector3& color) override;
    // Writes the text on a line of its own to standard output.
    void reportErrorWarning(const char* text) override;
    // Only places the raster position; the text is not drawn.
    void draw3dText(const btVector3& location, const char* text) override;
    void setDebugMode(int mode) override;
    int getDebugMode() const override;

    // Draws the world with line width 2.5 and no depth test, and restores
    // both. The child Transform is not rendered.
    void render(MatrixStack* stack, RenderOptions* options) override;
    void load() override;
    void unload() override;

private:
    void sendColour(float red, float green, float blue, float alpha);
    void sendNormal(float x, float y, float z);
    void sendVertex(double x, double y, double z);
};
