/*
 * Keeps a cached MVP product that is recomputed lazily. pushMatrix saves the current model matrix.
 * popMatrix, resetCurrentMatrix and setCamera mark the cache dirty, so getMVP multiplies only when
 * something changed.
 */
#include "core/MatrixStack.h"

#include "core/Log.h"
#include "render/Camera.h"

// Pushing does not change the current matrix, so the cached MVP stays valid.
void MatrixStack::pushMatrix() { matrixStack.push_back(currentModelMatrix); }

void MatrixStack::popMatrix() {
    if (matrixStack.empty()) {
        currentModelMatrix = glm::mat4(1.0f);
        fatalStop();
    }
    currentModelMatrix = matrixStack.back();
    matrixStack.pop_back();
    mvpDirty = true;
}

void MatrixStack::resetCurrentMatrix() {
    currentModelMatrix = glm::mat4(1.0f);
    mvpDirty = true;
}

void MatrixStack::setCamera(Camera* camera) {
    projectionMatrix = camera->getProjectionMatrix();
    viewMatrix = camera->getViewMatrix();
    vpDirty = true;
    mvpDirty = true;
}

// VP is rebuilt only after setCamera. Code that writes currentModelMatrix directly must set
// mvpDirty itself, or it gets a stale product.
const glm::mat4* MatrixStack::getMVP() {
    if (!mvpDirty) return &mvp;
    if (vpDirty) {
        vp = projectionMatrix * viewMatrix;
        vpDirty = false;
    }
    mvp = vp * currentModelMatrix;
    mvpDirty = false;
    return &mvp;
}
