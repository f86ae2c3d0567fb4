/*
 * Builds a Box2D body and a textured quad as one object. The constructors record the region's
 * pixel size, its offset in the texture and the scale. createFixture turns those values into a box
 * fixture and moves the quad's four corners onto that box. update copies the body into the
 * Transform before the sprite updates. The sampler constructor takes a texture reference and sets
 * fromSampler, so createFixture also sets the texture coordinates.
 */
#include "physics/Box2DSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/Transform.h"
#include "physics/Box2DWorld.h"
#include "render/MeshInterface.h"
#include "render/Texture.h"
#include "render/TextureSampler.h"

Box2DSprite::Box2DSprite(Box2DWorld* world, TextureSampler* sampler, b2BodyType type, Shader* shader,
                         float physicsScale)
    : Sprite(shader),
      NodeBox2DBody(world, type),
      fromSampler(true),
      width(sampler->width),
      height(sampler->height),
      u(sampler->u),
      v(sampler->v),
      physicsScale(physicsScale) {
    // The mesh is given the texture itself, with one more reference counted on it; the sampler is
    // not stored.
    ++sampler->texture->referenceCount;
    mesh->textures.push_back(sampler->texture);
}

Box2DSprite::Box2DSprite(Box2DWorld* world, Shader* shader, float width, float height, float u, float v,
                         float physicsScale)
    : Sprite(shader),
      NodeBox2DBody(world, b2_staticBody),
      fromSampler(false),
      width(width),
      height(height),
      u(u),
      v(v),
      physicsScale(physicsScale) {}

Box2DSprite::~Box2DSprite() {
    // NodeBox2DBody's destructor runs after this one and finds body null, so the body is destroyed
    // only once.
    if (world != nullptr && body != nullptr) world->world->DestroyBody(body);
    body = nullptr;
}

float Box2DSprite::getScaledWidth() {
    // Without a parent the Transform's scale is ignored. Example: width 64, physicsScale 0.01 and
    // scale x of -2 give 2 * 64 * 0.01 = 1.28; fabs keeps a mirrored sprite's box positive.
    const float s = parents.empty() ? 1.0f : std::fabs(childTransform->scaleVector.x);
    return s * width * physicsScale;
}

float Box2DSprite::getScaledHeight() {
    const float s = parents.empty() ? 1.0f : std::fabs(childTransform->scaleVector.y);
    return s * height * physicsScale;
}

b2Fixture* Box2DSprite::createFixture(b2Filter filter, void* userData, bool isSensor) {
    b2PolygonShape box;
    // SetAsBox takes half extents, so a box 1.28 wide spans -0.64 to 0.64 around the body origin.
    box.SetAsBox(getScaledWidth() / 2.0f, getScaledHeight() / 2.0f);

    b2FixtureDef def;
    def.shape = &box;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(userData);
    def.friction = 0.5f;
    def.restitution = 0.0f;
    def.density = 1.0f;
    def.isSensor = isSensor;
    def.filter = filter;
    // CreateFixture clones the shape, so the local box can still be read below and then go out of
    // scope.
    b2Fixture* fixture = body->CreateFixture(&def);

    // Box2D lays the box out lower left, lower right, upper right, upper left.
    for (unsigned i = 0; i < 4; ++i) {
        // at() throws std::out_of_range if the mesh has fewer than four vertices.
        mesh->vertices.at(i).x = box.m_vertices[i].x;
        mesh->vertices.at(i).y = box.m_vertices[i].y;
    }
    if (fromSampler) {
        const Texture* texture = mesh->textures.at(0);
        // Both axes are divided by the texture's larger side. Example: a 256x128 texture with u 64
        // and width 32 gives left 0.25 and right 0.375; v 32 and height 32 give top 0.125 and
        // bottom 0.25.
        const float m = static_cast<float>(std::max(texture->width, texture->height));
        const float left = u / m;
        const float right = (u + width) / m;
        const float top = v / m;
        const float bottom = (v + height) / m;
        // The region's bottom goes to corners 0 and 1, which are the box's lower corners, and its
        // top goes to corners 2 and 3.
        mesh->setUV(0, left, bottom);
        mesh->setUV(1, right, bottom);
        mesh->setUV(2, right, top);
        mesh->setUV(3, left, top);
    }
    mesh->dirty = true;
    return fixture;
}

void Box2DSprite::update(Step* step) {
    NodeBox2DBody::update(step);
    Sprite::update(step);
}
