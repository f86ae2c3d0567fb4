#pragma once
// The texture binding shared by the Texture and Text components: a mesh's
// textures go to units 0, 1, ... and the sampler array element i reads unit i.

#include <GL/glew.h>

class NodeRenderable;

// Size of the "textureSampler" array the components declare.
constexpr int kTextureSamplerCount = 5;

// Sets the texture count to the mesh's number of textures (0 for anything
// that is not a mesh) and binds each texture to its unit. Only the first
// kTextureSamplerCount units get a sampler element; the array has no more.
void bindMeshTextures(NodeRenderable* renderable, GLint numTexturesLocation, GLint textureSamplerLocation);
