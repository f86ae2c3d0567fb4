#pragma once
// A fixed shader that blurs the texture a render surface draws: every pixel
// is the plain average of 9 x 9 samples around its texture coordinate.

#include <string>

#include "render/shader/Shader.h"

class BlurShader : public Shader {
public:
    BlurShader();

    static std::string getVertexSource();
    static std::string getFragmentSource();
};
