/*
 * Draws what a Bullet world reports during debugDrawWorld, using immediate-mode GL. While this
 * happens, render keeps the drawer's own shader bound and a DebugDrawState holds wide lines with
 * no depth test. Each colour, normal and vertex goes through a send helper. The helper passes it
 * both to the fixed-function call and to the shader's matching attribute location. The draw
 * callbacks only set colours and emit vertices through these helpers. The shader is built and
 * loaded in the constructor, and is loaded and unloaded again with the node.
 */
#include "physics/BulletDebugDrawer.h"

#include <cmath>
#include <cstdio>

#include <GL/glew.h>

#include "core/RenderOptions.h"
#include "core/Transform.h"
#include "physics/DebugDrawState.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderComponentMVP.h"
#include "render/shader/ShaderComponentTexture.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

}  // namespace

// The drawer's shader reads generic attributes, which glColor and glNormal do
// not feed, so each value also goes to the attribute the linker chose. Only
// attribute 0 (or glVertex) ends a vertex; a value is never written to it
// twice.
void BulletDebugDrawer::sendColour(float red, float green, float blue, float alpha) {
    glColor4f(red, green, blue, alpha);
    if (shader->aVertexColorLocation > 0) glVertexAttrib4f(shader->aVertexColorLocation, red, green, blue, alpha);
}

void BulletDebugDrawer::sendNormal(float x, float y, float z) {
    glNormal3f(x, y, z);
    if (shader->aVertexNormalsLocation > 0) glVertexAttrib3f(shader->aVertexNormalsLocation, x, y, z);
}

void BulletDebugDrawer::sendVertex(double x, double y, double z) {
    if (shader->aVertexPositionLocation > 0) {
        // The generic position is written first, so it is current when glVertex3d completes the
        // vertex.
        glVertexAttrib3d(shader->aVertexPositionLocation, x, y, z);
    }
    glVertex3d(x, y, z);
}

BulletDebugDrawer::BulletDebugDrawer(btDiscreteDynamicsWorld* world)
    : world(world), shader(new ComponentShaderBase(false)) {
    shader->components.push_back(new ShaderComponentMVP(shader));
    shader->components.push_back(new ShaderComponentTexture(shader));
    shader->compileShader();
    shader->load();
}

BulletDebugDrawer::~BulletDebugDrawer() { delete shader; }

void BulletDebugDrawer::render(MatrixStack* stack, RenderOptions* options) {
    if (!visible) return;
    // This object lives until render returns, so the line width and depth test come back only
    // after debugDrawWorld has issued every primitive.
    DebugDrawState state;
    options->shader = shader;
    // The program must be in use before debugDrawWorld, because the callbacks send attributes to
    // this program's locations.
    glUseProgram(shader->programId);
    shader->clean(stack, options, this);
    // Bullet calls back into drawLine, drawSphere, drawTriangle and drawContactPoint from here, as
    // far as debugMode allows.
    world->debugDrawWorld();
}

void BulletDebugDrawer::load() {
    shader->load();
    // The child Transform is loaded with the node even though render does not draw it.
    childTransform->load();
    loaded = true;
}

void BulletDebugDrawer::unload() {
    shader->unload();
    childTransform->unload();
    loaded = false;
}

void BulletDebugDrawer::drawLine(const btVector3& from, const btVector3& to, const btVector3& fromColor,
                                 const btVector3& toColor) {
    // Each end gets its own colour before its vertex, so GL blends the line from fromColor to
    // toColor.
    glBegin(GL_LINES);
    sendColour(fromColor.x(), fromColor.y(), fromColor.z(), 1.0f);
    sendVertex(from.x(), from.y(), from.z());
    sendColour(toColor.x(), toColor.y(), toColor.z(), 1.0f);
    sendVertex(to.x(), to.y(), to.z());
    glEnd();
}

void BulletDebugDrawer::drawLine(const btVector3& from, const btVector3& to, const btVector3& color) {
    // A single-colour line is the two-colour line with both ends the same colour.
    drawLine(from, to, color, color);
}

void BulletDebugDrawer::drawSphere(const btVector3& p, btScalar radius, const btVector3& color) {
    sendColour(color.x(), color.y(), color.z(), 1.0f);
    // The shader places vertices with its own matrices, not the fixed-function
    // ones, so the centre is added to each point instead of being translated to.
    const float r = radius;
    // Six bands of latitude are drawn, each as a quad strip. The inner loop steps the longitude by
    // a fifth of a turn and emits two points per step, one on each band edge.
    for (int i = 0; i <= 5; ++i) {
        const float lat0 = (static_cast<float>(i - 1) / 5.0f - 0.5f) * kPi;
        const float lat1 = (static_cast<float>(i) / 5.0f - 0.5f) * kPi;
        glBegin(GL_QUAD_STRIP);
        for (int j = 0; j <= 5; ++j) {
            const float g = static_cast<float>(j - 1) * kTwoPi / 5.0f;
            for (float lat : {lat0, lat1}) {
                // This gives a point on a sphere of radius r from its latitude and longitude. The
                // same offset is sent as the normal and added to the centre.
                const float x = r * std::cos(lat) * std::cos(g);
                const float y = r * std::cos(lat) * std::sin(g);
                const float z = r * std::sin(lat);
                sendNormal(x, y, z);
                sendVertex(p.x() + x, p.y() + y, p.z() + z);
            }
        }
        glEnd();
    }
}

void BulletDebugDrawer::drawTriangle(const btVector3& a, const btVector3& b, const btVector3& c,
                                     const btVector3& color, btScalar alpha) {
    // A degenerate triangle has no direction to normalise.
    btVector3 n = (b - a).cross(c - a);
    if (n.length() > 0.0f) n.normalize();
    // One colour and one normal cover all three vertices, so the triangle is flat-shaded.
    glBegin(GL_TRIANGLES);
    sendColour(color.x(), color.y(), color.z(), alpha);
    sendNormal(n.x(), n.y(), n.z());
    sendVertex(a.x(), a.y(), a.z());
    sendVertex(b.x(), b.y(), b.z());
    sendVertex(c.x(), c.y(), c.z());
    glEnd();
}

void BulletDebugDrawer::drawContactPoint(const btVector3& point, const btVector3& normal, btScalar, int,
                                         const btVector3& color) {
    // The contact is drawn as a line from the point along the normal, as long as the normal vector
    // itself.
    const btVector3 end = point + normal;
    sendColour(color.x(), color.y(), color.z(), 1.0f);
    glBegin(GL_LINES);
    sendVertex(point.x(), point.y(), point.z());
    sendVertex(end.x(), end.y(), end.z());
    glEnd();
}

void BulletDebugDrawer::reportErrorWarning(const char* text) { std::printf("%s\n", text); }

void BulletDebugDrawer::draw3dText(const btVector3& location, const char*) {
    glRasterPos3f(location.x(), location.y(), location.z());
}

void BulletDebugDrawer::setDebugMode(int mode) { debugMode = mode; }

int BulletDebugDrawer::getDebugMode() const { return debugMode; }
