#include "render/Scene.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "core/Game.h"
#include "core/Keyboard.h"
#include "core/MatrixStack.h"
#include "core/Mouse.h"
#include "core/RenderOptions.h"
#include "core/Transform.h"

Scene::Scene(Game* game) : game(game), mouse(Mouse::getInstance()), keyboard(Keyboard::getInstance()) {}

Scene::~Scene() {
    cameras.clear();
    lights.clear();
    activeCamera = nullptr;
}

void Scene::update(Step* step) {
    if (keyboard->keyJustPressed(GLFW_KEY_F12)) game->saveScreenshot();
    childTransform->update(step);
}

void Scene::render(MatrixStack* stack, RenderOptions* options) {
    if (!visible) return;
    glEnable(GL_SCISSOR_TEST);
    if (options->depthEnabled) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    if (options->alphaBlending) {
        glEnable(GL_ALPHA_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBlendEquation(GL_FUNC_ADD);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
    options->lights = &lights;
    stack->pushMatrix();
    stack->resetCurrentMatrix();
    if (activeCamera != nullptr) stack->setCamera(activeCamera);
    childTransform->render(stack, options);
    stack->popMatrix();
}
