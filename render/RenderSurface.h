#pragma once
// A full-screen quad with a shader that copies a texture into a frame buffer
// (0 = the window): scenes draw their off-screen picture to the window with
// it. The corners are in clip space and v = 0 is the bottom edge, matching
// the row order of a picture rendered by GL, so the copy is upright. The GL
// objects are made at the first copy, not at construction.

#include <GL/glew.h>

#include "core/NodeShadable.h"
#include "render/MeshInterface.h"

class RenderSurface : public virtual MeshInterface, public virtual NodeShadable {
public:
    // Holds one counted reference to the shader, which must not be null.
    explicit RenderSurface(Shader* shader);
    ~RenderSurface() override;

    // Loads the shader and makes the quad's vertex array and buffers.
    void load() override;
    // Gives back the quad's objects and unloads the shader, even when others
    // still use it.
    void unload() override;

    using MeshInterface::render;
    // Draws the texture over the whole of the frame buffer with blending and
    // the depth test off; afterwards the depth test is as before and blending
    // is on. The program and the frame buffer stay bound.
    void render(GLuint textureId, GLuint frameBufferId);
};
