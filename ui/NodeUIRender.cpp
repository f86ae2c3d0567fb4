#include <cstdlib>

#include <GL/glew.h>

#include "core/MatrixStack.h"
#include "core/RenderOptions.h"
#include "core/Transform.h"
#include "render/MeshEntity.h"
#include "render/MeshInterface.h"
#include "render/OrthographicCamera.h"
#include "render/Plane.h"
#include "render/QuadMesh.h"
#include "render/StandardFrameBuffer.h"
#include "render/Texture.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderComponentAlpha.h"
#include "render/shader/ShaderComponentTint.h"
#include "ui/NodeUI.h"

void NodeUI::setBackgroundShading(float red, float green, float blue, float alpha) {
    auto* shader = dynamic_cast<ComponentShaderBase*>(background->shader);
    if (shader == nullptr) return;
    // The background shader's Tint and Alpha components sit at 2 and 3.
    if (auto* tint = dynamic_cast<ShaderComponentTint*>(shader->components.at(2))) {
        tint->red = red;
        tint->green = green;
        tint->blue = blue;
        tint->makeDirty();
    }
    if (auto* fade = dynamic_cast<ShaderComponentAlpha*>(shader->components.at(3))) {
        fade->alpha = alpha;
        fade->makeDirty();
    }
}

void NodeUI::render(MatrixStack* stack, RenderOptions* options) {
    if (!visible) {
        renderDirty = false;
        return;
    }
    if (renderMode == UIRenderMode::Texture) {
        renderFromTexture(stack, options);
    } else {
        renderDirect(stack, options);
    }
}

void NodeUI::renderDirect(MatrixStack* stack, RenderOptions* options) {
    // Every element shares the shader, so each sets its colour right before
    // its own subtree draws.
    setBackgroundShading(backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a);
    if (visible) childTransform->render(stack, options);
    renderDirty = false;
}

void NodeUI::renderFromTexture(MatrixStack* stack, RenderOptions* options) {
    getRenderedTextureMesh();
    // An element that has no picture yet draws one, dirty or not: nothing
    // else would ever make it, and the quad would show nothing.
    if (renderMode == UIRenderMode::Texture && (renderDirty || renderedTexture == nullptr)) renderToTexture();
    setBackgroundShading(0.0f, 0.0f, 0.0f, 1.0f);
    renderedTextureMesh->render(stack, options);
    renderDirty = false;
}

MeshEntity* NodeUI::getRenderedTextureMesh() {
    if (renderedTextureMesh == nullptr) {
        renderedTextureMesh = new MeshEntity(makeSquareQuadMesh(0.5f), background->shader, true);
        renderedTextureMesh->mesh->magFilter = GL_NEAREST;
        renderedTextureMesh->mesh->minFilter = GL_NEAREST;
    }
    return renderedTextureMesh;
}

Texture* NodeUI::renderToTexture() {
    // Saved first: making or resizing the frame buffer binds frame buffer 0,
    // and the element must come back to the caller's target, not the window.
    GLint previousFrameBuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFrameBuffer);

    const float w = getWidth(true, true);
    const float h = getHeight(true, true);
    if (textureCamera == nullptr) textureCamera = new OrthographicCamera(0.0f, w, 0.0f, h, -1000.0f, 1000.0f);
    // Made loaded: loading a frame buffer again would make a second set of
    // GL objects and lose the first.
    if (frameBuffer == nullptr) frameBuffer = new StandardFrameBuffer(false);

    // Mirrored vertically: the read-back's first row is the picture's bottom.
    Transform* quad = renderedTextureMesh->childTransform;
    quad->translate(w * 0.5f, h * 0.5f, 0.0f, false);
    quad->scale(w, -h, 1.0f, false);

    const auto iw = static_cast<unsigned>(static_cast<int>(w));
    const auto ih = static_cast<unsigned>(static_cast<int>(h));
    if (frameBuffer->width != iw || frameBuffer->height != ih) {
        frameBuffer->resize(iw, ih);
        if (renderedTexture != nullptr) {
            textureCamera->left = 0.0f;
            textureCamera->right = w;
            textureCamera->bottom = 0.0f;
            textureCamera->top = h;
            renderedTextureMesh->mesh->removeFirstTexture();
            renderedTexture = nullptr;
        }
    }

    GLint previousViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer->frameBufferId);
    // The picture covers the whole buffer, whatever the window's size.
    glViewport(0, 0, static_cast<GLsizei>(iw), static_cast<GLsizei>(ih));
    const bool depthWasOn = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    if (depthWasOn) glDisable(GL_DEPTH_TEST);

    RenderOptions options;
    MatrixStack stack;
    stack.projectionMatrix = textureCamera->getProjectionMatrix();
    stack.viewMatrix = textureCamera->getViewMatrix();
    stack.vpDirty = true;
    stack.mvpDirty = true;
    options.clearColor.a = 0.0f;
    glClearColor(options.clearColor.r, options.clearColor.g, options.clearColor.b, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    renderDirect(&stack, &options);

    if (depthWasOn) glEnable(GL_DEPTH_TEST);
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFrameBuffer));

    if (renderedTexture == nullptr) {
        renderedTexture = new Texture(frameBuffer);
        renderedTexture->load();
        ++renderedTexture->referenceCount;
        renderedTextureMesh->mesh->textures.push_back(renderedTexture);
    } else {
        renderedTexture->width = static_cast<int>(iw);
        renderedTexture->height = static_cast<int>(ih);
        renderedTexture->numPixels = renderedTexture->width * renderedTexture->height;
        renderedTexture->numBytes = renderedTexture->numPixels * renderedTexture->channels;
        std::free(renderedTexture->data);
        renderedTexture->data = frameBuffer->getPixelData();
        renderedTexture->bufferSubData();
    }
    return renderedTexture;
}
