#pragma once
// The element of the user interface: a box model (content size, margins and
// paddings, each a UIUnit) with a background plane over the padded box and a
// Transform that holds the child elements, each in a wrapper Transform.
// A mouse-enabled element keeps a collider in its Bullet world that the
// UILayer's mouse ray tests, and turns the hits it is told about into the
// events "mousein", "mousedown", "click", "mouseup" and "mouseout" on its own
// event manager. UI space has y upwards; an element's origin is the
// bottom-left corner of its margin box.

#include <functional>

#include <glm/vec4.hpp>

#include "core/EventManager.h"
#include "physics/NodeBulletBody.h"
#include "ui/UIRenderMode.h"
#include "ui/UIUnit.h"

class ComponentShaderBase;
class MeshEntity;
class Mouse;
class OrthographicCamera;
class Plane;
class StandardFrameBuffer;
class Texture;
class TriMesh;

class NodeUI : public NodeBulletBody {
public:
    // Shared by every element's background: MVP, Texture, Tint, Alpha and
    // DepthOffset components, in that order.
    static ComponentShaderBase* bgShader;
    // Carries the six corner points of the collider being rebuilt; never drawn.
    static TriMesh* colliderMesh;

    vesk::EventManager eventManager;
    bool mouseEnabled;
    UIUnit marginLeft;
    UIUnit marginRight;
    UIUnit marginBottom;
    UIUnit marginTop;
    UIUnit paddingLeft;
    UIUnit paddingRight;
    UIUnit paddingBottom;
    UIUnit paddingTop;
    Mouse* mouse;
    bool isHovered = false;
    // The left button went down over the element and is not released yet.
    bool isDown = false;
    Transform* contents;
    UIUnit width;
    UIUnit height;
    // A tint added to the white background: (0, 0, 0) shows white.
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Its quad spans (0, 0) to (1, 1); its wrapper is scaled to the padded size.
    Plane* background;
    OrthographicCamera* textureCamera = nullptr;
    StandardFrameBuffer* frameBuffer = nullptr;
    Texture* renderedTexture = nullptr;
    MeshEntity* renderedTextureMesh = nullptr;
    // 1: sizes given in units or fractions include the margins and paddings
    // of their axis; anything else: they are content sizes.
    int boxSizing = 1;
    // Set by the layer's hit test, consumed by the next update.
    bool rayHit = false;
    Transform* marginTransform;
    Transform* paddingTransform;
    bool renderDirty = false;
    // The next update resizes the element (and a layout places its children).
    bool layoutDirty = true;
    UIRenderMode renderMode = UIRenderMode::Direct;

    NodeUI(BulletWorld* world, bool mouseEnabled);
    ~NodeUI() override;

    // Owns its texture camera, frame buffer and quad, and its collider.
    NodeUI(const NodeUI&) = delete;
    NodeUI& operator=(const NodeUI&) = delete;

    virtual void onMouseDown();
    virtual void onMouseUp();
    virtual void onClick();
    virtual void onMouseIn();
    virtual void onMouseOut();
    // Applies automatic sizes, scales the background to the padded size and
    // places the margin and padding transforms. Children are not re-resolved.
    virtual void autoResize();
    virtual Texture* renderToTexture();
    virtual MeshEntity* getRenderedTextureMesh();
    virtual float getWidth(bool includePadding, bool includeMargin);
    virtual float getMeasuredWidth();
    virtual float getHeight(bool includePadding, bool includeMargin);
    virtual float getMeasuredHeight();
    // Resolves the child's fractions against this element and wraps it at
    // the end of contents; returns the wrapper.
    virtual Transform* addChild(NodeUI* child);
    // Returns the wrapper's former index, or -1 when the child is not one of
    // this element's. The child is not deleted.
    virtual int removeChild(NodeUI* child);
    // Post-order: every descendant before its ancestor.
    virtual void invokeRecursively(std::function<void(NodeUI*)> f, bool includeSelf);
    // The largest full width among the child elements, 0 without any.
    virtual float getContentsWidth();
    virtual float getContentsHeight();
    virtual void positionMarginAndPadding();

    // Moves the wrapper the parent put this element in; no body is touched.
    // Throws std::out_of_range when the element has no parent.
    void translatePhysical(float x, float y, float z, bool relative) override;

    void setMargin(float v);
    void setPadding(float v);
    void setWidth(float v);
    void setHeight(float v);
    void setRationalWidth(float fraction, NodeUI* parent);
    void setRationalHeight(float fraction, NodeUI* parent);
    void setAutoresizeWidth();
    void setAutoresizeHeight();
    void setPixelWidth(float w);
    void setPixelHeight(float h);

    // Fractions of this element against the parent's content size (0
    // without a parent), then its children.
    void resolveWidth(NodeUI* parent);
    void resolveHeight(NodeUI* parent);
    void resolveChildrenWidth(NodeUI* reference);
    void resolveChildrenHeight(NodeUI* reference);

    void setMouseEnabled(bool enabled);
    // Rebuilds the collider around the background as it now lies in the
    // element's tree.
    void updateCollider();
    // Delivers last update's events, resizes when needed, turns the ray hit
    // and the left button into events, and updates the subtree.
    void updateElement(Step* step);
    // True when the element or a visible descendant must be drawn again.
    bool isDirty();

    void renderDirect(MatrixStack* stack, RenderOptions* options);
    void renderFromTexture(MatrixStack* stack, RenderOptions* options);

    void update(Step* step) override;
    void render(MatrixStack* stack, RenderOptions* options) override;
    void setVisible(bool value) override;
    // Both also load or unload the shared background shader, for every element.
    void load() override;
    void unload() override;

protected:
    // The element wrapped by child, or null when child is something else
    // placed in contents.
    static NodeUI* wrappedElement(NodeChild* child);

private:
    static int liveElements;

    void setBackgroundShading(float red, float green, float blue, float alpha);
};
