#pragma once
// Mix-in for nodes drawn with a shader of their own. It holds one counted
// reference to that shader and gives it back on destruction.

#include "core/Node.h"

class RenderOptions;
class Shader;

class NodeShadable : public virtual Node {
public:
    // May be null.
    Shader* shader;

    explicit NodeShadable(Shader* shader);
    ~NodeShadable() override;

    NodeShadable(const NodeShadable&) = delete;
    NodeShadable& operator=(const NodeShadable&) = delete;

    // Puts the shader this node draws with into the options (the override
    // shader when the pass has one) and returns it.
    virtual Shader* applyShader(RenderOptions* options);
};
