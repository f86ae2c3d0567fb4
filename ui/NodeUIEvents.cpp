/*
 * Runs a UI element's per-frame update. Its event manager delivers pending events to listeners
 * first, and any of them may delete the element. The hit flag that the layer's ray test left on
 * the element then becomes mousein, mousedown, mouseup, click and mouseout events. Its collider is
 * rebuilt from the background's drawn transform. Dirty flags rise from child elements so that a
 * texture-mode picture is redrawn.
 */
#include <array>
#include <memory>

#include <glm/vec4.hpp>

#include "core/Mouse.h"
#include "core/Transform.h"
#include "physics/BulletWorld.h"
#include "render/Plane.h"
#include "render/TriMesh.h"
#include "ui/NodeUI.h"

void NodeUI::update(Step* step) {
    // A listener of this element or of one below may delete it.
    const std::weak_ptr<char> alive = eventManager.lifetimeWatch();
    updateElement(step);
    if (alive.expired() || renderMode != UIRenderMode::Texture) return;
    if (renderedTextureMesh != nullptr) renderedTextureMesh->update(step);
    // The result is ignored; the call only sets renderDirty when a visible child element is dirty.
    isDirty();
    if (renderMode == UIRenderMode::Texture && renderDirty) autoResize();
}

void NodeUI::updateElement(Step* step) {
    // A listener may remove and delete this very element (a close button).
    const std::weak_ptr<char> alive = eventManager.lifetimeWatch();
    eventManager.update(step);
    if (alive.expired()) return;
    if (layoutDirty) {
        autoResize();
        layoutDirty = false;
    }
    if (mouseEnabled) {
        updateCollider();
        // rayHit comes from the layer's hitTest. It is cleared here so that one test yields events
        // only once.
        if (rayHit) {
            if (!isHovered) onMouseIn();
            // A press takes precedence, so a press and release seen in the same update give only
            // mousedown.
            if (mouse->leftJustPressed()) {
                onMouseDown();
            } else if (mouse->leftJustReleased()) {
                onMouseUp();
            }
            rayHit = false;
        } else {
            if (isHovered) onMouseOut();
            // A press that ends away from the element is no click.
            if (isDown && mouse->leftJustReleased()) isDown = false;
        }
        NodeBulletBody::update(step);
    }
    childTransform->update(step);
}

void NodeUI::onMouseIn() {
    isHovered = true;
    eventManager.triggerEvent("mousein");
}

void NodeUI::onMouseDown() {
    isHovered = true;
    isDown = true;
    eventManager.triggerEvent("mousedown");
}

void NodeUI::onMouseUp() {
    if (isHovered && isDown) onClick();
    isDown = false;
    eventManager.triggerEvent("mouseup");
}

void NodeUI::onClick() { eventManager.triggerEvent("click"); }

void NodeUI::onMouseOut() {
    isHovered = false;
    eventManager.triggerEvent("mouseout");
}

void NodeUI::setMouseEnabled(bool enabled) {
    if (enabled == mouseEnabled) return;
    if (enabled) {
        autoResize();
        updateCollider();
    } else {
        // With no shape or body, the layer's hitTest skips this element.
        delete shape;
        shape = nullptr;
        destroyBody();
    }
    mouseEnabled = enabled;
}

void NodeUI::updateCollider() {
    // The layer whose world held the collider is gone: nothing can pick the
    // element any more.
    if (world == nullptr) return;
    const glm::mat4 m = background->meshTransform->getCumulativeModelMatrix();
    // Two triangles' worth of corners; their hull is the background as drawn.
    static const std::array<glm::vec2, 6> corners = {glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f),
                                                     glm::vec2(1.0f, 0.0f), glm::vec2(1.0f, 0.0f),
                                                     glm::vec2(0.0f, 0.0f), glm::vec2(0.0f, 0.0f)};
    // The first call builds six vertices indexed 0 to 5. Later calls only move them, relying on
    // that count.
    if (colliderMesh == nullptr) {
        colliderMesh = new TriMesh();
        for (const glm::vec2& corner : corners) {
            const glm::vec4 p = m * glm::vec4(corner, 0.0f, 1.0f);
            colliderMesh->indices.push_back(static_cast<std::uint32_t>(colliderMesh->vertices.size()));
            colliderMesh->vertices.emplace_back(p.x, p.y, p.z, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                                0.0f);
        }
        colliderMesh->dirty = true;
    } else {
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const glm::vec4 p = m * glm::vec4(corners[i], 0.0f, 1.0f);
            Vertex& vertex = colliderMesh->vertices.at(i);
            vertex.x = p.x;
            vertex.y = p.y;
            vertex.z = p.z;
        }
    }

    // The shape is remade on every call. An existing body is removed and added again so that the
    // world sees the new shape.
    delete shape;
    shape = nullptr;
    setColliderAsMesh(colliderMesh);
    if (body == nullptr) {
        // Mass 0 gives a static body. Group and mask 0xFFFF let every group hit it.
        createRigidBody(0.0f, static_cast<short>(0xFFFF), static_cast<short>(0xFFFF));
    } else {
        world->world->removeRigidBody(body);
        body->setCollisionShape(shape);
        world->world->addRigidBody(body);
    }
}

bool NodeUI::isDirty() {
    if (layoutDirty || renderDirty) return true;
    // Hidden elements skip their children: they are not drawn anyway.
    if (!visible) return false;
    for (std::size_t i = 0; i < contents->children.size(); ++i) {
        NodeUI* element = wrappedElement(contents->children[i]);
        if (element != nullptr && element->isDirty()) {
            renderDirty = true;
            return true;
        }
    }
    return false;
}
