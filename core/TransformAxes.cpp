/*
 * Builds the shared axis shader and line mesh. Draws them at a Transform's current matrix with a
 * temporary shader and line width.
 */
#include <GL/glew.h>

#include "core/RenderOptions.h"
#include "core/Transform.h"
#include "render/MeshInterface.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderComponentMVP.h"
#include "render/shader/ShaderComponentTexture.h"

void Transform::buildStatics() {
    // Runs once, from the first Transform constructor, so a GL context must already exist by then.
    axisShader = new ComponentShaderBase(false);
    axisShader->components.push_back(new ShaderComponentMVP(axisShader));
    axisShader->components.push_back(new ShaderComponentTexture(axisShader));
    axisShader->compileShader();
    axisShader->load();

    axisMesh = new MeshInterface(GL_LINES);
    // One unit along x in red, y in green and z in blue.
    const float lines[6][7] = {
        {0, 0, 0, 1, 0, 0, 1}, {1, 0, 0, 1, 0, 0, 1},
        {0, 0, 0, 0, 1, 0, 1}, {0, 1, 0, 0, 1, 0, 1},
        {0, 0, 0, 0, 0, 1, 1}, {0, 0, 1, 0, 0, 1, 1},
    };
    for (const auto& point : lines) {
        axisMesh->vertices.emplace_back(point[0], point[1], point[2], point[3], point[4], point[5], point[6], 0.0f,
                                        0.0f, 0.0f, 0.0f, 0.0f);
        // Indices run from 0 to 5, so each pair of vertices forms one GL_LINES segment.
        axisMesh->indices.push_back(static_cast<std::uint32_t>(axisMesh->indices.size()));
        axisMesh->dirty = true;
    }
    axisMesh->bindVertexAttributes(axisShader);
}

void Transform::drawAxes(MatrixStack* stack, RenderOptions* options) {
    // Swaps in the axis shader and a 5-pixel line width for this draw only. Both are restored
    // afterwards, so the rest of the pass is unaffected.
    Shader* previousShader = options->shader;
    options->shader = axisShader;
    GLfloat lineWidth = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    glLineWidth(5.0f);
    axisMesh->render(stack, options);
    glLineWidth(lineWidth);
    options->shader = previousShader;
}
