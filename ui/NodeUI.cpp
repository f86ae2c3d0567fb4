/*
 * Implements the UI element's box model. Width, height and the eight spacings are UIUnits.
 * Fractions are resolved against a parent element's measured size and passed down the tree by
 * resolveWidth and resolveHeight. The constructor chains childTransform, marginTransform, then the
 * wrapped background and paddingTransform, with contents under the latter; child elements hang
 * under contents, each in its own wrapper. autoResize applies automatic sizes from the children
 * and scales the background. Every element shares one background shader, made by the first element
 * and tracked by liveElements.
 */
#include "ui/NodeUI.h"

#include <algorithm>

#include "core/Mouse.h"
#include "core/Transform.h"
#include "physics/BulletWorld.h"
#include "render/MeshEntity.h"
#include "render/OrthographicCamera.h"
#include "render/Plane.h"
#include "render/StandardFrameBuffer.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderComponentAlpha.h"
#include "render/shader/ShaderComponentDepthOffset.h"
#include "render/shader/ShaderComponentMVP.h"
#include "render/shader/ShaderComponentTexture.h"
#include "render/shader/ShaderComponentTint.h"

// Made by the first element built while none are alive.
ComponentShaderBase* NodeUI::bgShader = nullptr;
TriMesh* NodeUI::colliderMesh = nullptr;
// Elements constructed and not yet destroyed.
int NodeUI::liveElements = 0;

namespace {

// Summed in this order, as every size rule does.
float spacingSum(const UIUnit& paddingStart, const UIUnit& marginStart, const UIUnit& paddingEnd,
                 const UIUnit& marginEnd) {
    return paddingStart.getValue() + marginStart.getValue() + paddingEnd.getValue() + marginEnd.getValue();
}

}  // namespace

NodeUI::NodeUI(BulletWorld* world, bool mouseEnabled)
    : NodeBulletBody(world),
      // The opposite, so that setMouseEnabled below acts.
      mouseEnabled(!mouseEnabled),
      mouse(Mouse::getInstance()),
      contents(new Transform()),
      background(new Plane(glm::vec3(-0.5f, -0.5f, 0.0f), 1.0f)),
      marginTransform(new Transform()),
      paddingTransform(new Transform()) {
    ++liveElements;
    // This runs for the first element, and again after the count has dropped to zero and the
    // destructor cleared the pointer.
    if (bgShader == nullptr) {
        bgShader = new ComponentShaderBase(true);
        bgShader->components.push_back(new ShaderComponentMVP(bgShader));
        bgShader->components.push_back(new ShaderComponentTexture(bgShader));
        bgShader->components.push_back(new ShaderComponentTint(bgShader, 0.0f, 0.0f, 0.0f));
        bgShader->components.push_back(new ShaderComponentAlpha(bgShader, 1.0f));
        bgShader->components.push_back(new ShaderComponentDepthOffset(bgShader));
        bgShader->compileShader();
    }
    background->setShader(bgShader, true);

    childTransform->addChild(marginTransform, false);
    // The background gets its own wrapper, so autoResize can scale that wrapper without scaling
    // the padding transform or the contents.
    marginTransform->addChild(background, true);
    marginTransform->addChild(paddingTransform, false);
    paddingTransform->addChild(contents, false);

    // setValue turns 0 into a fraction of 0, so every spacing starts as 0 of any parent size.
    setPadding(0.0f);
    setMargin(0.0f);
    setMouseEnabled(mouseEnabled);
}

NodeUI::~NodeUI() {
    delete textureCamera;
    delete frameBuffer;
    delete renderedTextureMesh;
    // The shared shader goes with the last background that holds it, which
    // may be released after this body has run (a parent's background outlives
    // its children's destructors): forget it now so no later element finds a
    // dangling static, and the next element makes a new one.
    if (--liveElements == 0) bgShader = nullptr;
}

// Only the wrapper's first child is checked. A non-Transform, an empty wrapper or a first child
// that is not a NodeUI all give null.
NodeUI* NodeUI::wrappedElement(NodeChild* child) {
    auto* wrapper = dynamic_cast<Transform*>(child);
    if (wrapper == nullptr || wrapper->children.empty()) return nullptr;
    return dynamic_cast<NodeUI*>(wrapper->children.front());
}

void NodeUI::setMargin(float v) {
    for (UIUnit* unit : {&marginLeft, &marginRight, &marginBottom, &marginTop}) unit->setValue(v);
}

void NodeUI::setPadding(float v) {
    for (UIUnit* unit : {&paddingLeft, &paddingRight, &paddingBottom, &paddingTop}) unit->setValue(v);
}

// Example: setWidth(0.5) asks for half a parent. With no parent here it resolves to 0 until the
// parent's addChild resolves it again.
void NodeUI::setWidth(float v) {
    if (v < 0.0f) {
        setAutoresizeWidth();
    } else if (v <= UIUnit::kFractionLimit) {
        setRationalWidth(v, nullptr);
    } else {
        setPixelWidth(v);
    }
}

void NodeUI::setHeight(float v) {
    if (v < 0.0f) {
        setAutoresizeHeight();
    } else if (v <= UIUnit::kFractionLimit) {
        setRationalHeight(v, nullptr);
    } else {
        setPixelHeight(v);
    }
}

// The element is resolved first, then its children against its new size.
void NodeUI::setRationalWidth(float fraction, NodeUI* parent) {
    width.kind = UIUnitKind::Fraction;
    width.fraction = fraction;
    resolveWidth(parent);
    resolveChildrenWidth(this);
}

void NodeUI::setRationalHeight(float fraction, NodeUI* parent) {
    height.kind = UIUnitKind::Fraction;
    height.fraction = fraction;
    resolveHeight(parent);
    resolveChildrenHeight(this);
}

void NodeUI::setAutoresizeWidth() {
    width.kind = UIUnitKind::Auto;
    // Taken from the children as they are now; autoResize takes it again on the next resize.
    width.resolved = getContentsWidth();
    resolveChildrenWidth(this);
}

void NodeUI::setAutoresizeHeight() {
    height.kind = UIUnitKind::Auto;
    height.resolved = getContentsHeight();
    resolveChildrenHeight(this);
}

void NodeUI::setPixelWidth(float w) {
    // Example: setPixelWidth(200) with padding 10 and margin 5 on each side stores 170. The
    // spacings are read now, so later changes to them do not alter pixels.
    if (boxSizing == 1) w -= spacingSum(paddingLeft, marginLeft, paddingRight, marginRight);
    width.kind = UIUnitKind::Pixels;
    width.pixels = w;
    resolveChildrenWidth(this);
}

void NodeUI::setPixelHeight(float h) {
    if (boxSizing == 1) h -= spacingSum(paddingBottom, marginBottom, paddingTop, marginTop);
    height.kind = UIUnitKind::Pixels;
    height.pixels = h;
    resolveChildrenHeight(this);
}

void NodeUI::resolveWidth(NodeUI* parent) {
    // Example: a parent 400 wide, width fraction 0.5 and paddings of fraction 0.025 resolve the
    // paddings to 10 each and the width to 200 - 20 = 180. The spacings come first because the
    // width subtracts them.
    const float reference = parent != nullptr ? parent->getMeasuredWidth() : 0.0f;
    for (UIUnit* unit : {&marginLeft, &paddingLeft, &paddingRight, &marginRight}) {
        if (unit->kind == UIUnitKind::Fraction) unit->resolved = unit->fraction * reference;
    }
    if (width.kind == UIUnitKind::Fraction) {
        width.resolved = width.fraction * reference;
        if (boxSizing == 1) width.resolved -= spacingSum(paddingLeft, marginLeft, paddingRight, marginRight);
    }
    // The children of an automatically sized element cannot take a share of
    // a size that they make up themselves: they look past it.
    resolveChildrenWidth(width.kind == UIUnitKind::Auto ? parent : this);
}

void NodeUI::resolveHeight(NodeUI* parent) {
    const float reference = parent != nullptr ? parent->getMeasuredHeight() : 0.0f;
    for (UIUnit* unit : {&marginBottom, &paddingBottom, &paddingTop, &marginTop}) {
        if (unit->kind == UIUnitKind::Fraction) unit->resolved = unit->fraction * reference;
    }
    if (height.kind == UIUnitKind::Fraction) {
        height.resolved = height.fraction * reference;
        if (boxSizing == 1) {
            height.resolved -= spacingSum(paddingBottom, marginBottom, paddingTop, marginTop);
        }
    }
    resolveChildrenHeight(height.kind == UIUnitKind::Auto ? parent : this);
}

void NodeUI::resolveChildrenWidth(NodeUI* reference) {
    for (std::size_t i = 0; i < contents->children.size(); ++i) {
        if (NodeUI* element = wrappedElement(contents->children[i])) element->resolveWidth(reference);
    }
}

void NodeUI::resolveChildrenHeight(NodeUI* reference) {
    for (std::size_t i = 0; i < contents->children.size(); ++i) {
        if (NodeUI* element = wrappedElement(contents->children[i])) element->resolveHeight(reference);
    }
}

float NodeUI::getMeasuredWidth() { return width.getValue(); }

float NodeUI::getMeasuredHeight() { return height.getValue(); }

// Example: measured 100, paddings 10 and margins 5 per side give 120 with padding and 130 with
// both.
float NodeUI::getWidth(bool includePadding, bool includeMargin) {
    float w = getMeasuredWidth();
    if (includePadding) w += paddingRight.getValue() + paddingLeft.getValue();
    if (includeMargin) w += marginRight.getValue() + marginLeft.getValue();
    return w;
}

float NodeUI::getHeight(bool includePadding, bool includeMargin) {
    float h = getMeasuredHeight();
    if (includePadding) h += paddingTop.getValue() + paddingBottom.getValue();
    if (includeMargin) h += marginTop.getValue() + marginBottom.getValue();
    return h;
}

// Children overlap rather than line up here, so the widest one sets the size;
// HorizontalLinearLayout sums them instead.
float NodeUI::getContentsWidth() {
    float largest = 0.0f;
    for (std::size_t i = 0; i < contents->children.size(); ++i) {
        if (NodeUI* element = wrappedElement(contents->children[i])) {
            largest = std::max(largest, element->getWidth(true, true));
        }
    }
    return largest;
}

float NodeUI::getContentsHeight() {
    float largest = 0.0f;
    for (std::size_t i = 0; i < contents->children.size(); ++i) {
        if (NodeUI* element = wrappedElement(contents->children[i])) {
            largest = std::max(largest, element->getHeight(true, true));
        }
    }
    return largest;
}

void NodeUI::autoResize() {
    // Automatic sizes are updated before scaling, so the background uses the new size.
    if (width.kind == UIUnitKind::Auto) width.resolved = getContentsWidth();
    if (height.kind == UIUnitKind::Auto) height.resolved = getContentsHeight();
    // The quad is one unit across, so the scale equals the padded size: measured 100 plus padding
    // 10 per side scales to 120.
    background->firstParent()->scale(getWidth(true, false), getHeight(true, false), 1.0f, false);
    positionMarginAndPadding();
}

void NodeUI::positionMarginAndPadding() {
    // The origin is the corner of the margin box, so the margin offset places the padded box. The
    // padding transform sits under it, so contents start at margin plus padding, while the
    // background starts at the margin.
    marginTransform->translate(marginLeft.getValue(), marginBottom.getValue(), 0.0f, false);
    paddingTransform->translate(paddingLeft.getValue(), paddingBottom.getValue(), 0.0f, false);
}

Transform* NodeUI::addChild(NodeUI* child) {
    renderDirty = true;
    layoutDirty = true;
    // Resolved before wrapping, so the child's fractions use this element's size. layoutDirty
    // makes a Layout place the child in the next update.
    child->resolveWidth(this);
    child->resolveHeight(this);
    return contents->addChild(child, true);
}

int NodeUI::removeChild(NodeUI* child) {
    if (child->parents.empty()) return -1;
    // The child's first parent is taken as its wrapper. If contents does not hold that wrapper, -1
    // is returned and nothing changes.
    Transform* wrapper = child->parents.front();
    const int index = contents->removeChild(wrapper);
    if (index == -1) return -1;
    // Detaching first means that deleting the wrapper does not delete the child with it.
    wrapper->removeChild(child);
    delete wrapper;
    renderDirty = true;
    layoutDirty = true;
    return index;
}

// Children come before this element, so f sees a whole subtree before its root.
void NodeUI::invokeRecursively(std::function<void(NodeUI*)> f, bool includeSelf) {
    for (std::size_t i = 0; i < contents->children.size(); ++i) {
        if (NodeUI* element = wrappedElement(contents->children[i])) element->invokeRecursively(f, true);
    }
    if (includeSelf) f(this);
}

void NodeUI::translatePhysical(float x, float y, float z, bool relative) {
    parents.at(0)->translate(x, y, z, relative);
}

void NodeUI::setVisible(bool value) {
    // Setting the current value again does not mark the element for redrawing.
    if (value == visible) return;
    renderDirty = true;
    visible = value;
}

void NodeUI::load() {
    childTransform->load();
    loaded = true;
    // bgShader is set here because this element's constructor made it or found it already made.
    bgShader->load();
}

void NodeUI::unload() {
    childTransform->unload();
    loaded = false;
    bgShader->unload();
}
