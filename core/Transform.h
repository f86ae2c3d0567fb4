#pragma once
// Scene-graph node: a translation, scale and orientation with cached matrices,
// and an owned list of children it updates, renders, loads and unloads.
// A Transform accepts a single parent.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/NodeChild.h"
#include "core/NodeLoadable.h"
#include "core/NodeRenderable.h"
#include "core/NodeUpdatable.h"
#include "core/RotationSpace.h"

class ComponentShaderBase;
class MeshInterface;

// Draws every Transform's local axes when set; off unless a developer turns it on.
extern bool drawTransformAxes;

class Transform : public virtual NodeChild,
                  public virtual NodeLoadable,
                  public virtual NodeRenderable,
                  public virtual NodeUpdatable {
public:
    glm::vec3 translationVector{0.0f, 0.0f, 0.0f};
    glm::vec3 scaleVector{1.0f, 1.0f, 1.0f};
    glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f};

    bool translationDirty = true;
    glm::mat4 translationMatrix{1.0f};
    bool scaleDirty = true;
    glm::mat4 scaleMatrix{1.0f};
    bool orientationDirty = true;
    glm::mat4 orientationMatrix{1.0f};
    bool orientationScaleDirty = true;
    glm::mat4 orientationScaleMatrix{1.0f};
    bool modelDirty = true;
    glm::mat4 modelMatrix{1.0f};

    bool isIdentity = true;
    glm::mat4 cumulativeModelMatrix{1.0f};
    std::vector<NodeChild*> children;

    // The axis indicator, built by the first Transform constructed while
    // staticsPending is true (tests that have no GL context clear it first).
    static bool staticsPending;
    static ComponentShaderBase* axisShader;
    static MeshInterface* axisMesh;

    Transform();
    ~Transform() override;

    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    virtual Transform* addChild(NodeChild* node, bool underNewTransform = true);
    virtual Transform* insertChild(NodeChild* node, unsigned index, bool underNewTransform = true);
    virtual void removeChildAt(unsigned index);
    virtual int removeChild(NodeChild* node);
    virtual bool hasChild(NodeChild* node);
    virtual bool hasDescendant(NodeChild* node);
    virtual void debugGraphNodes(std::string name);
    virtual void debugGraphNodesLabelled(int unused, std::string label);

    void update(Step* step) override;
    void render(MatrixStack* stack, RenderOptions* options) override;
    void load() override;
    void unload() override;
    void addParent(Transform* parent) override;
    void makeDirty() override;
    void printHierarchy(unsigned depth, bool last, std::vector<unsigned>* openLevels) override;

    void translate(float x, float y, float z, bool relative = true);
    void translate(glm::vec3 v, bool relative = true);
    void scale(float x, float y, float z, bool relative = true);
    void scale(glm::vec3 v, bool relative = true);
    void rotate(glm::quat rotation, RotationSpace space);
    void rotate(float angleDegrees, float x, float y, float z, RotationSpace space);
    void setOrientation(glm::quat q);
    void reset();

    glm::mat4 getTranslationMatrix();
    glm::mat4 getOrientationScaleMatrix();
    glm::mat4 getModelMatrix();
    glm::mat4 getCumulativeModelMatrix();

    // Expires when this Transform is destroyed.
    std::weak_ptr<char> lifetimeWatch() const { return lifetime; }

private:
    // Expires with this Transform, so that an update pass learns when an
    // update below deleted the Transform, or the entity owning it (an element
    // whose listener closes it, or the panel or sprite around it).
    std::shared_ptr<char> lifetime = std::make_shared<char>();

    Transform* adopt(NodeChild* node, bool underNewTransform, std::optional<unsigned> insertAt);
    void changeTail();
    static void buildStatics();
    void drawAxes(MatrixStack* stack, RenderOptions* options);
};
