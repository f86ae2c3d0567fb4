/*
 * Uploads light and material uniforms into the program of options->shader, looking up each array
 * element's location by name on every call. Both functions clamp their count to the size of the
 * GLSL array, so any light or material past index kMaxLights - 1 or kMaxMaterials - 1 is never
 * uploaded.
 */
#include "render/shader/LightingUniforms.h"

#include <algorithm>
#include <string>
#include <vector>

#include <GL/glew.h>

#include "core/RenderOptions.h"
#include "render/ArrayElementName.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/MeshInterface.h"
#include "render/shader/Shader.h"
#include "render/shader/ShaderVocabulary.h"

namespace {
// arrayElementName builds the element's name from the pattern and the index; a name the program
// lacks gives location -1, which glUniform calls ignore.
GLint locationOf(GLuint program, const std::string& arrayName, unsigned index) {
    return glGetUniformLocation(program, arrayElementName(arrayName, index).c_str());
}
}  // namespace

bool configureLights(RenderOptions* options, NodeRenderable* renderable, bool everyLight) {
    // Returning false lets a caller keep a pending full upload for a later draw that has a mesh
    // and a light list.
    if (dynamic_cast<MeshInterface*>(renderable) == nullptr || options->lights == nullptr) return false;
    Shader* shader = options->shader;
    const std::vector<Light*>& lights = *options->lights;
    // For example, 7 lights give a count of 5, and lights 5 and 6 are skipped.
    const auto count = static_cast<unsigned>(std::min<std::size_t>(lights.size(), kMaxLights));
    // numLights is sent on every call, even when no light is dirty, so the shader's loop bound
    // always matches the current list.
    glUniform1i(shader->numLightsLocation, static_cast<GLint>(count));

    const GLuint program = shader->programId;
    for (unsigned i = 0; i < count; ++i) {
        const Light* light = lights[i];
        // A clean light keeps the values an earlier call left in this program; everyLight
        // overrides that after a fresh link.
        if (!light->lightDirty && !everyLight) continue;
        const GLint type = locationOf(program, UNIFORM_LIGHTS + "[].type", i);
        const GLint position = locationOf(program, UNIFORM_LIGHT_POSITION, i);
        const GLint intensities = locationOf(program, UNIFORM_LIGHT_INTENSITIES, i);
        const GLint ambientCoefficient = locationOf(program, UNIFORM_LIGHTS + "[].ambientCoefficient", i);
        const GLint attenuation = locationOf(program, UNIFORM_LIGHTS + "[].attenuation", i);
        const GLint cutoff = locationOf(program, UNIFORM_LIGHTS + "[].cutoff", i);
        const GLint coneAngle = locationOf(program, UNIFORM_LIGHTS + "[].coneAngle", i);
        const GLint coneDirection = locationOf(program, UNIFORM_LIGHTS + "[].coneDirection", i);

        glUniform1i(type, light->type);
        // The position uploaded is the light's last world position.
        glUniform3f(position, light->lastWorldPos.x, light->lastWorldPos.y, light->lastWorldPos.z);
        glUniform3f(intensities, light->intensities.x, light->intensities.y, light->intensities.z);
        glUniform1f(ambientCoefficient, light->ambientCoefficient);
        glUniform1f(attenuation, light->attenuation);
        glUniform1f(cutoff, light->cutoff);
        glUniform3f(coneDirection, light->coneDirection.x, light->coneDirection.y, light->coneDirection.z);
        glUniform1f(coneAngle, light->coneAngle);
    }
    return true;
}

void configureMaterials(RenderOptions* options, MeshInterface* mesh) {
    const GLuint program = options->shader->programId;
    // Same clamp as for lights: for example, 8 materials upload numMaterials as 5 and only
    // materials 0 to 4.
    const auto count = static_cast<unsigned>(std::min<std::size_t>(mesh->materials.size(), kMaxMaterials));
    glUniform1i(glGetUniformLocation(program, UNIFORM_NUM_MATERIALS.c_str()), static_cast<GLint>(count));
    for (unsigned j = 0; j < count; ++j) {
        const Material* material = mesh->materials[j];
        const GLint shininess = locationOf(program, UNIFORM_MATERIALS + "[].shininess", j);
        const GLint specularColor = locationOf(program, UNIFORM_MATERIALS + "[].specularColor", j);
        glUniform1f(shininess, material->shininess);
        glUniform3f(specularColor, material->specularColor.x, material->specularColor.y, material->specularColor.z);
    }
}
