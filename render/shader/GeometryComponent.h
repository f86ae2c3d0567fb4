#pragma once
// Provider of a geometry stage for a ComponentShaderBase: the complete
// geometry source plus text for the vertex stage, and a per-draw clean.

#include <string>

#include "core/Node.h"

class MatrixStack;
class NodeRenderable;
class RenderOptions;

class GeometryComponent : public virtual Node {
public:
    virtual std::string getGeometryShaderString() = 0;
    virtual std::string getVertexVariablesString() = 0;
    virtual std::string getVertexBodyString() = 0;
    virtual void clean(MatrixStack* stack, RenderOptions* options, NodeRenderable* renderable) = 0;
};
