/*
 * Draws one mesh with one shader. The constructor hangs the mesh under the child Transform and
 * counts it, setShader swaps the counted shader, and render, load and unload work through the
 * mesh, the shader and the child Transform.
 */
#include "render/MeshEntity.h"

#include <stdexcept>

#include "core/RenderOptions.h"
#include "core/Transform.h"
#include "render/MeshInterface.h"
#include "render/shader/Shader.h"

MeshEntity::MeshEntity(MeshInterface* mesh, Shader* shader, bool configureNow) : NodeShadable(shader), mesh(mesh) {
    // With no mesh, no wrapper Transform is made and no count is taken.
    if (mesh == nullptr) return;
    meshTransform = childTransform->addChild(mesh, true);
    if (shader != nullptr && configureNow) {
        // Each is loaded only if unloaded or dirty, so a shared mesh or shader that is already set
        // up is left alone.
        if (!mesh->loaded || mesh->dirty) mesh->load();
        if (!shader->loaded || shader->isDirty) shader->load();
        mesh->bindVertexAttributes(shader);
    }
    ++mesh->referenceCount;
}

void MeshEntity::setShader(Shader* newShader, bool reload) {
    if (newShader == nullptr) {
        // Holding no shader, there is no reference to give back.
        if (shader != nullptr) shader->release();
        shader = nullptr;
        return;
    }
    if (!newShader->isCompiled) throw std::runtime_error("shader not compiled; cannot setShader");
    // Setting the held shader again takes no second reference.
    if (newShader != shader) {
        if (shader != nullptr) shader->release();
        shader = newShader;
        ++shader->referenceCount;
    }
    if (reload && mesh != nullptr) load();
}

void MeshEntity::render(MatrixStack* stack, RenderOptions* options) {
    if (!visible) return;
    Shader* previous = options->shader;
    Shader* drawnWith = applyShader(options);
    // Another program may place the attributes elsewhere: point the mesh at
    // the pass's locations for this draw and back at its own afterwards.
    const bool rebind = mesh != nullptr && mesh->loaded && drawnWith != nullptr && drawnWith != shader;
    if (rebind) mesh->bindVertexAttributes(drawnWith);
    childTransform->render(stack, options);
    // The mesh's own layout is restored only when the entity has a shader to restore it to.
    if (rebind && shader != nullptr) mesh->bindVertexAttributes(shader);
    options->shader = previous;
}

void MeshEntity::load() {
    // The mesh and shader load only when the entity was not loaded; the child Transform loads
    // every time.
    if (!loaded) {
        if (mesh != nullptr) mesh->load();
        if (shader != nullptr) shader->load();
        if (mesh != nullptr && shader != nullptr) mesh->bindVertexAttributes(shader);
    }
    childTransform->load();
    loaded = true;
}

void MeshEntity::unload() {
    if (loaded) {
        if (shader != nullptr) shader->unload();
        if (mesh != nullptr) mesh->unload();
    }
    childTransform->unload();
    loaded = false;
}
