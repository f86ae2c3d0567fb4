#pragma once
// A textured quad that is also a Box2D body. Its size in pixels times a
// physics scale gives a box fixture, and the quad's corners are moved onto
// that box, so the picture and the collision shape always match.

#include <box2d/box2d.h>

#include "physics/NodeBox2DBody.h"
#include "render/Sprite.h"

class TextureSampler;

class Box2DSprite : public Sprite, public NodeBox2DBody {
public:
    // Built from a sampler; then createFixture also sets the texture
    // coordinates from the sampler's region.
    bool fromSampler;
    // Size of the region in pixels.
    float width;
    float height;
    // Left and top of the region in its texture, pixels.
    float u;
    float v;
    // Pixels to scene (and physics) units.
    float physicsScale;

    // Takes one reference on the sampler's texture and makes it the quad's
    // texture; the sampler itself is not kept.
    Box2DSprite(Box2DWorld* world, TextureSampler* sampler, b2BodyType type, Shader* shader, float physicsScale);
    // Always a static body; no texture is added.
    Box2DSprite(Box2DWorld* world, Shader* shader, float width, float height, float u, float v, float physicsScale);
    ~Box2DSprite() override;

    // Owns its Box2D body.
    Box2DSprite(const Box2DSprite&) = delete;
    Box2DSprite& operator=(const Box2DSprite&) = delete;

    // Size in scene units, times the magnitude of the Transform's scale once
    // the sprite has a parent.
    virtual float getScaledHeight();
    virtual float getScaledWidth();
    // Adds a box fixture of the scaled size to the body and moves the quad's
    // corners onto it. Each call adds another fixture.
    virtual b2Fixture* createFixture(b2Filter filter, void* userData, bool isSensor);

    // The body first, so the sprite's children and animation see its new
    // position in the same frame.
    void update(Step* step) override;
};
