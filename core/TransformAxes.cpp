#include "core/Transform.h"

// The axis indicator needs meshes and component shaders; until they exist the
// first Transform builds nothing and the indicator draws nothing.
void Transform::buildStatics() {}

void Transform::drawAxes(MatrixStack*, RenderOptions*) {}
