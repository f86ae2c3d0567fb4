#pragma once
// The camera's view and projection, the model matrix of the node being drawn
// and the saved model matrices of its ancestors, with a cached MVP product.

#include <vector>

#include <glm/mat4x4.hpp>

class Camera;

class MatrixStack {
public:
    glm::mat4 viewMatrix{1.0f};
    glm::mat4 projectionMatrix{1.0f};
    glm::mat4 mvp{1.0f};
    bool mvpDirty = false;
    glm::mat4 vp{1.0f};
    bool vpDirty = false;
    glm::mat4 currentModelMatrix{1.0f};
    std::vector<glm::mat4> matrixStack;

    void pushMatrix();
    // Popping an empty stack is a programming error that ends the program.
    void popMatrix();
    void resetCurrentMatrix();
    void setCamera(Camera* camera);
    const glm::mat4* getMVP();
};
