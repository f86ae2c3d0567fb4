#pragma once
// A mesh entity on a unit square quad that shows either a fixed rectangle of
// a texture (from a TextureSampler) or the frames of a named animation of a
// SpriteSheet, stepped at every update. A sprite must not outlive its sheet.

#include <string>

#include "core/Rectangle.h"
#include "render/MeshEntity.h"

class SpriteSheet;
class SpriteSheetAnimation;
class TextureSampler;

class Sprite : public MeshEntity {
public:
    // Not counted; null until setSpriteSheet.
    SpriteSheet* spriteSheet = nullptr;
    // Owned by the sheet.
    SpriteSheetAnimation* currentAnimation = nullptr;
    bool animationEnabled = true;

    explicit Sprite(Shader* shader);

    // Steps the current animation, shows its frame and makes the sheet's
    // texture the mesh's only texture.
    void update(Step* step) override;
    // Shows the sampler's region: the region's texture becomes texture 0 and
    // the quad takes the region's size over the texture's larger side.
    void setTextureSampler(TextureSampler* sampler);
    void setSpriteSheet(SpriteSheet* sheet, std::string animationName);
    // Keeps the current animation (and makes an error entry) when the name
    // is missing or there is no sheet.
    void playAnimation(std::string name);
    // Texture coordinates of the quad from a rectangle whose y is its lower
    // edge; the top vertices take y + height.
    void setUvs(vesk::Rectangle rectangle);
};
