#pragma once
// A scene-graph entity that shows one mesh with one shader. The mesh hangs
// under a wrapper Transform of the entity's child Transform (which gives the
// mesh's reference back when it is deleted); the shader reference is held by
// the NodeShadable part.

#include "core/Entity.h"
#include "core/NodeShadable.h"

class MeshInterface;
class Shader;
class Transform;

class MeshEntity : public NodeShadable, public virtual Entity {
public:
    // One counted reference; fixed for the entity's lifetime.
    MeshInterface* mesh;
    // Owned by childTransform.
    Transform* meshTransform = nullptr;

    // With a shader and configureNow, the mesh and shader are loaded and bound
    // at once so the entity can draw without a holder's load.
    MeshEntity(MeshInterface* mesh, Shader* shader, bool configureNow);

    // A null shader drops the held one. Throws when the shader has not been
    // compiled. With reload, loads the entity again (which loads the new
    // shader only when the entity was not loaded yet).
    virtual void setShader(Shader* shader, bool reload);

    void render(MatrixStack* stack, RenderOptions* options) override;
    void load() override;
    // Unloads the shader even when other entities share it.
    void unload() override;
};
