/*
 * Builds the flag sprite on the texture "FLAG", with one animation, IDLE, over cells 0 to 3 in 16
 * x 16 frames, nearest filtering, and a sensor fixture that meets every category; the destructor
 * frees the sheet.
 */
#include "game/Flag.h"

#include <GL/glew.h>

#include "content/AssetTexture.h"
#include "content/Scenario.h"
#include "game/GameResources.h"
#include "render/MeshInterface.h"
#include "render/SpriteSheet.h"

Flag::Flag(Box2DWorld* world, Shader* shader) : Box2DSprite(world, shader, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f) {
    auto* sheet = new SpriteSheet(GameResources::scenario->getTexture("FLAG")->texture);
    sheet->addAnimationFromFrames(0, 3, 16.0f, 16.0f, 1.0f, "IDLE");
    width = 16.0f;
    height = 16.0f;
    setSpriteSheet(sheet, "IDLE");
    mesh->minFilter = GL_NEAREST;
    mesh->magFilter = GL_NEAREST;

    b2Filter filter;
    filter.categoryBits = 1;
    filter.maskBits = 0xFFFF;
    filter.groupIndex = 0;
    createFixture(filter, nullptr, true);
}

Flag::~Flag() { delete spriteSheet; }
