/*
 * Binds a mesh's textures to consecutive texture units and points the shader's sampler array at
 * those units.
 */
#include "render/shader/MeshTextureBinding.h"

#include <algorithm>

#include "render/MeshInterface.h"
#include "render/Texture.h"

void bindMeshTextures(NodeRenderable* renderable, GLint numTexturesLocation, GLint textureSamplerLocation) {
    auto* mesh = dynamic_cast<MeshInterface*>(renderable);
    // A non-mesh uploads a count of 0 and binds no texture.
    if (mesh == nullptr) {
        glUniform1i(numTexturesLocation, 0);
        return;
    }
    // The count is the full texture count: for example, 7 textures upload 7 and bind units 0 to 6,
    // while only 5 sampler elements are set below.
    const int count = static_cast<int>(mesh->textures.size());
    glUniform1i(numTexturesLocation, count);
    for (int i = 0; i < count; ++i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, mesh->textures[static_cast<std::size_t>(i)]->textureId);
    }
    // Element i of the sampler array reads unit i; one upload fills the
    // consecutive elements from element 0.
    const GLint units[kTextureSamplerCount] = {0, 1, 2, 3, 4};
    const int samplers = std::min(count, kTextureSamplerCount);
    if (samplers > 0) glUniform1iv(textureSamplerLocation, samplers, units);
}
