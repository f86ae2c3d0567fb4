// Generated GLSL of component shaders, compared with texts written out by
// hand from the template and the components' documented pieces. No GL.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "core/Transform.h"
#include "render/shader/BlurShader.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderComponentAlpha.h"
#include "render/shader/ShaderComponentDepth.h"
#include "render/shader/ShaderComponentDepthOffset.h"
#include "render/shader/ShaderComponentHsv.h"
#include "render/shader/ShaderComponentMVP.h"
#include "render/shader/ShaderComponentNormals.h"
#include "render/shader/ShaderComponentText.h"
#include "render/shader/ShaderComponentTexture.h"
#include "render/shader/ShaderComponentTint.h"
#include "render/shader/ShaderComponentWorldSpaceUVs.h"
#include "render/shader/ShaderVocabulary.h"

namespace {

// Expected vertex text: the fixed prologue, then the components' declarations, then a main that
// first copies each attribute into its matching output and only then runs the component bodies.
// The result ends in "}" with no newline, and spacing such as "fragVert= " must match exactly,
// because the test compares whole strings.
std::string vertexText(const std::string& declarations, const std::string& body) {
    return "#version 150\n"
           "in vec3 aVertexPosition;\n"
           "in vec4 aVertexColor;\n"
           "in vec3 aVertexNormals;\n"
           "in vec2 aVertexUVs;\n"
           "out vec3 fragVert;\n"
           "out vec3 fragNormal;\n"
           "out vec4 fragColor;\n"
           "out vec2 fragUV;\n" +
           declarations +
           "void main(){\n"
           "\tfragVert= aVertexPosition;\n"
           "\tfragNormal = aVertexNormals;\n"
           "\tfragColor= aVertexColor;\n"
           "\tfragUV = aVertexUVs;\n" +
           body + "}";
}

// Expected fragment text: modFrag starts as the interpolated colour so bodies can overwrite it,
// then outColor is reset to white and only the out-color mods change it. Because mods multiply
// into vec4(1), "outColor *= modFrag" leaves outColor equal to modFrag.
std::string fragmentText(const std::string& declarations, const std::string& body, const std::string& outColorMod) {
    return "#version 150\n"
           "in vec3 fragVert;\n"
           "in vec3 fragNormal;\n"
           "in vec4 fragColor;\n"
           "in vec2 fragUV;\n"
           "out vec4 outColor;\n" +
           declarations +
           "void main(){\n"
           "vec4 modFrag = fragColor;\n" +
           body + "outColor = vec4(1);\n" + outColorMod + "}";
}

// MVP's declarations appear in both stages, which is why every MVP row adds them to vertexText and
// fragmentText alike, while its body line is vertex-only.
const std::string kMvpDeclarations =
    "#define SHADER_COMPONENT_MVP\n"
    "uniform mat4 modelMat;\n"
    "uniform mat4 viewMat;\n"
    "uniform mat4 projectionMat;\n"
    "uniform mat4 MVP;\n";
const std::string kMvpBody = "\tgl_Position = MVP * vec4(aVertexPosition, 1.0);\n";

const std::string kTextureVertexDeclarations = "#define SHADER_COMPONENT_TEXTURE\n";
// The texture component adds only its define to the vertex stage; the sampler array and count
// exist only in the fragment stage.
const std::string kTextureFragmentDeclarations =
    "#define SHADER_COMPONENT_TEXTURE\n"
    "uniform sampler2D textureSampler[5];\n"
    "uniform int numTextures;\n";
// Five unrolled steps under one guard: the first texture replaces modFrag and each later one is
// mixed in half and half. With three textures, textures 0 and 1 end at weight 0.25 each and
// texture 2 at 0.5; with none, modFrag keeps the vertex colour.
const std::string kTextureBody =
    "if(numTextures > 0){\n"
    "\tif (numTextures > 0){\n"
    "\t\tmodFrag = vec4(texture(textureSampler[0], fragUV).rgba);\n"
    "\t}\n"
    "\tif (numTextures > 1){\n"
    "\t\tmodFrag = mix(modFrag, texture(textureSampler[1], fragUV).rgba, 0.5);\n"
    "\t}\n"
    "\tif (numTextures > 2){\n"
    "\t\tmodFrag = mix(modFrag, texture(textureSampler[2], fragUV).rgba, 0.5);\n"
    "\t}\n"
    "\tif (numTextures > 3){\n"
    "\t\tmodFrag = mix(modFrag, texture(textureSampler[3], fragUV).rgba, 0.5);\n"
    "\t}\n"
    "\tif (numTextures > 4){\n"
    "\t\tmodFrag = mix(modFrag, texture(textureSampler[4], fragUV).rgba, 0.5);\n"
    "\t}\n"
    "}\n";
const std::string kTextureOutColorMod = "outColor *= modFrag;\n";

// Converts outColor's rgb to hue, saturation and value held in the r, g and b slots of
// hsvOutColor, shifts hue and scales the other two by the uniforms, then converts back while
// keeping outColor's original alpha. hsvE keeps both divisions finite for grey and black inputs,
// where hsvD or hsvQ.x is zero.
const std::string kHsvOutColorMod =
    "// convert current outColor to HSV\n"
    "vec4 hsvOutColor = outColor;\n"
    "{vec4 hsvK = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);\n"
    "vec4 hsvP = mix(vec4(hsvOutColor.bg, hsvK.wz), vec4(hsvOutColor.gb, hsvK.xy), step(hsvOutColor.b, hsvOutColor.g));\n"
    "vec4 hsvQ = mix(vec4(hsvP.xyw, hsvOutColor.r), vec4(hsvOutColor.r, hsvP.yzx), step(hsvP.x, hsvOutColor.r));\n"
    "float hsvD = hsvQ.x - min(hsvQ.w, hsvQ.y);\n"
    "float hsvE = 1.0e-10;\n"
    "hsvOutColor = vec4(abs(hsvQ.z + (hsvQ.w - hsvQ.y) / (6.0 * hsvD + hsvE)), hsvD / (hsvQ.x + hsvE), hsvQ.x, 1);\n"
    "};\n"
    "// modify hsv here\n"
    "hsvOutColor.r += hue;\n"
    "hsvOutColor.g *= saturation;\n"
    "hsvOutColor.b *= value;\n"
    "// convert back\n"
    "{vec4 K = vec4(1.0, 2.0 / 3.0, 1.0 / 3.0, 3.0);\n"
    "vec3 p = abs(fract(hsvOutColor.xxx + K.xyz) * 6.0 - K.www);\n"
    "vec3 rgbOutColor =  hsvOutColor.z * mix(K.xxx, clamp(p - K.xxx, 0.0, 1.0), hsvOutColor.y);\n"
    "outColor = vec4(rgbOutColor.rgb, outColor.w);\n"
    "};\n";

// One parameter row: name labels the test and its failure output, build adds components to a fresh
// shader, and vertex and fragment hold the full texts that generation must produce.
struct GenerationCase {
    std::string name;
    std::function<void(ComponentShaderBase*)> build;
    std::string vertex;
    std::string fragment;
};

// Lets gtest print a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const GenerationCase& c, std::ostream* os) { *os << c.name; }

// Each expected text is assembled from the pieces in the same order the build lambda pushes
// components, so a change in either order breaks the match. In the last three rows the component
// adds only a define to the vertex stage; Text declares the sampler array only under #ifndef
// SHADER_COMPONENT_TEXTURE, so it does not repeat what a texture component would declare.
std::vector<GenerationCase> generationCases() {
    // Builder factory for the threshold rows: MVP first, then a texture component whose
    // alphaDiscardThreshold is the argument.
    auto texture = [](float threshold) {
        return [threshold](ComponentShaderBase* s) {
            // Components are handed over as raw pointers; the shader deletes them when it is
            // destroyed, as ComponentCleanOrderAndDirtyPropagation in the state tests checks.
            s->components.push_back(new ShaderComponentMVP(s));
            auto* t = new ShaderComponentTexture(s);
            t->alphaDiscardThreshold = threshold;
            s->components.push_back(t);
        };
    };
    // The threshold affects only the fragment stage, so all threshold rows share one vertex text.
    const std::string mvpTextureVertex = vertexText(kMvpDeclarations + kTextureVertexDeclarations, kMvpBody);
    // The discard line sits after the texture body and before the outColor reset. The rows expect
    // the threshold printed without trailing zeros, 0.5 as "0.5" and 1 as "1", a line even for 0,
    // and no line at all for -1 or NaN.
    auto mvpTextureFragment = [](const std::string& discard) {
        return fragmentText(kMvpDeclarations + kTextureFragmentDeclarations, kTextureBody + discard,
                            kTextureOutColorMod);
    };
    // NoComponents is written out literally rather than through the helpers; it equals
    // vertexText("", "") and fragmentText("", "", ""), so it pins the helpers' template to a
    // hand-written text.
    return {
        {"NoComponents", [](ComponentShaderBase*) {},
         "#version 150\nin vec3 aVertexPosition;\nin vec4 aVertexColor;\nin vec3 aVertexNormals;\nin vec2 aVertexUVs;\n"
         "out vec3 fragVert;\nout vec3 fragNormal;\nout vec4 fragColor;\nout vec2 fragUV;\nvoid main(){\n"
         "\tfragVert= aVertexPosition;\n\tfragNormal = aVertexNormals;\n\tfragColor= aVertexColor;\n"
         "\tfragUV = aVertexUVs;\n}",
         "#version 150\nin vec3 fragVert;\nin vec3 fragNormal;\nin vec4 fragColor;\nin vec2 fragUV;\n"
         "out vec4 outColor;\nvoid main(){\nvec4 modFrag = fragColor;\noutColor = vec4(1);\n}"},
        {"MvpThenTexture", texture(-1.0f), mvpTextureVertex, mvpTextureFragment("")},
        {"TextureThenMvp",
         [](ComponentShaderBase* s) {
             // Reversing the list reverses only the declarations; the bodies match MvpThenTexture
             // because the texture has no vertex body and MVP no fragment body.
             s->components.push_back(new ShaderComponentTexture(s));
             s->components.push_back(new ShaderComponentMVP(s));
         },
         vertexText(kTextureVertexDeclarations + kMvpDeclarations, kMvpBody),
         fragmentText(kTextureFragmentDeclarations + kMvpDeclarations, kTextureBody, kTextureOutColorMod)},
        {"DiscardAtHalf", texture(0.5f), mvpTextureVertex, mvpTextureFragment("if(modFrag.a <= 0.5){discard;}\n")},
        {"DiscardAtZero", texture(0.0f), mvpTextureVertex, mvpTextureFragment("if(modFrag.a <= 0){discard;}\n")},
        {"DiscardAtOne", texture(1.0f), mvpTextureVertex, mvpTextureFragment("if(modFrag.a <= 1){discard;}\n")},
        {"DiscardAtQuarter", texture(0.25f), mvpTextureVertex,
         mvpTextureFragment("if(modFrag.a <= 0.25){discard;}\n")},
        {"DiscardOffForNaN", texture(std::numeric_limits<float>::quiet_NaN()), mvpTextureVertex,
         mvpTextureFragment("")},
        {"WorldSpaceUVs",
         [](ComponentShaderBase* s) {
             s->components.push_back(new ShaderComponentMVP(s));
             s->components.push_back(new ShaderComponentTexture(s));
             // Its declarations are wrapped in #ifdef SHADER_COMPONENT_TEXTURE, and its body runs
             // after MVP's line and overwrites fragUV. With an identity modelMat and the 0.005
             // multipliers, a vertex at x = 200 gets fragUV.x = -1.
             auto* uvs = new ShaderComponentWorldSpaceUVs(s);
             uvs->xMultiplier = 0.005f;
             uvs->yMultiplier = 0.005f;
             s->components.push_back(uvs);
         },
         vertexText(kMvpDeclarations + kTextureVertexDeclarations +
                        "#ifdef SHADER_COMPONENT_TEXTURE\n#define SHADER_COMPONENT_WORLDSPACEUVS\n"
                        "uniform float xMultiplier, yMultiplier;\n#endif\n",
                    kMvpBody + "fragUV = (modelMat * vec4(aVertexPosition, 1.0)).xy * vec2(-xMultiplier, -yMultiplier);\n"),
         fragmentText(kMvpDeclarations + kTextureFragmentDeclarations +
                          "#ifdef SHADER_COMPONENT_TEXTURE\n#define SHADER_COMPONENT_WORLDSPACEUVS\n#endif\n",
                      kTextureBody, kTextureOutColorMod)},
        {"UiBackground",
         [](ComponentShaderBase* s) {
             s->components.push_back(new ShaderComponentMVP(s));
             s->components.push_back(new ShaderComponentTexture(s));
             // The values given to the tint and alpha constructors never appear in the text, which
             // holds them only as uniforms; in the vertex stage tint and alpha add a define each
             // and the depth offset adds nothing.
             s->components.push_back(new ShaderComponentTint(s, 0, 0, 0));
             s->components.push_back(new ShaderComponentAlpha(s, 1));
             // In the fragment stage these mods run in list order after the texture's multiply:
             // add the tint, scale the alpha, then offset gl_FragDepth.
             s->components.push_back(new ShaderComponentDepthOffset(s));
         },
         vertexText(kMvpDeclarations + kTextureVertexDeclarations +
                        "#define SHADER_COMPONENT_TINT\n#define SHADER_COMPONENT_ALPHA\n",
                    kMvpBody),
         fragmentText(kMvpDeclarations + kTextureFragmentDeclarations +
                          "#define SHADER_COMPONENT_TINT\nuniform float tintRed;\nuniform float tintGreen;\n"
                          "uniform float tintBlue;\n"
                          "#define SHADER_COMPONENT_ALPHA\nuniform float alpha;\n"
                          "#define SHADER_COMPONENT_DEPTH_OFFSET\nuniform float depthOffset;\n",
                      kTextureBody,
                      kTextureOutColorMod +
                          "// modify rgb\noutColor.r += tintRed;\noutColor.g += tintGreen;\noutColor.b += tintBlue;\n"
                          "// multiply alpha\noutColor.w *= alpha;\n"
                          "gl_FragDepth = gl_FragCoord.z + depthOffset;\n")},
        {"Hsv",
         [](ComponentShaderBase* s) {
             s->components.push_back(new ShaderComponentMVP(s));
             s->components.push_back(new ShaderComponentTexture(s));
             // The hue, saturation and value arguments likewise become uniforms only; the HSV mod
             // follows the texture mod, so it acts on the textured colour.
             s->components.push_back(new ShaderComponentHsv(s, 0, 1, 1));
         },
         vertexText(kMvpDeclarations + kTextureVertexDeclarations + "#define SHADER_COMPONENT_HSV\n", kMvpBody),
         fragmentText(kMvpDeclarations + kTextureFragmentDeclarations +
                          "#define SHADER_COMPONENT_HSV\nuniform float hue;\nuniform float saturation;\n"
                          "uniform float value;\n",
                      kTextureBody, kTextureOutColorMod + kHsvOutColorMod)},
        {"Text", [](ComponentShaderBase* s) { s->components.push_back(new ShaderComponentText(s)); },
         vertexText("#define SHADER_COMPONENT_TEXT\n", ""),
         fragmentText("#define SHADER_COMPONENT_TEXT\n#ifndef SHADER_COMPONENT_TEXTURE\n"
                      "uniform sampler2D textureSampler[5];\nuniform int numTextures;\n#endif\nuniform vec3 textColor;\n",
                      "vec4 textModFrag = vec4(0, 0, 0, 0);\nif(numTextures > 0){\n"
                      "textModFrag = vec4(textColor.rgb, texture(textureSampler[0], fragUV).r);\n}\n",
                      "outColor *= textModFrag;\n")},
        {"Depth", [](ComponentShaderBase* s) { s->components.push_back(new ShaderComponentDepth(s)); },
         vertexText("#define SHADER_COMPONENT_DEPTH\n", ""),
         fragmentText("#define SHADER_COMPONENT_DEPTH\n", "",
                      "float zbuffer = gl_FragCoord.w;\noutColor*=vec4(zbuffer, zbuffer, zbuffer, 1.0);\n")},
        {"Normals", [](ComponentShaderBase* s) { s->components.push_back(new ShaderComponentNormals(s)); },
         vertexText("#define SHADER_COMPONENT_NORMAL\n", ""),
         fragmentText("#define SHADER_COMPONENT_NORMAL\n", "",
                      "vec3 outNormal = vec3(fragNormal.rgb) * 0.5 + vec3(0.5);\noutColor*=vec4(outNormal, 1.0);\n")},
    };
}

// Every row starts with Transform::staticsPending false, as the other suites also set it before
// creating shaders or transforms.
class ShaderGeneration : public ::testing::TestWithParam<GenerationCase> {
protected:
    void SetUp() override { Transform::staticsPending = false; }
};

}  // namespace

// generate* and compileShader must agree: after compiling, the stored sources equal the generated
// ones, isCompiled is set while isDirty stays set and loaded stays clear, and no geometry stage is
// added.
TEST_P(ShaderGeneration, GeneratesTheTemplateWithComponentTextsInListOrder) {
    const GenerationCase& c = GetParam();
    ComponentShaderBase shader(false);
    c.build(&shader);
    EXPECT_EQ(shader.generateVertexSource(), c.vertex);
    EXPECT_EQ(shader.generateFragmentSource(), c.fragment);

    shader.compileShader();
    EXPECT_EQ(shader.vertexSource, c.vertex);
    EXPECT_EQ(shader.fragmentSource, c.fragment);
    EXPECT_TRUE(shader.isCompiled);
    EXPECT_TRUE(shader.isDirty);
    EXPECT_FALSE(shader.hasGeometryShader);
    EXPECT_FALSE(shader.loaded);
}

// The row name becomes the test name's suffix, so it must be a valid identifier, as all of these
// are.
INSTANTIATE_TEST_SUITE_P(Lists, ShaderGeneration, ::testing::ValuesIn(generationCases()),
                         [](const auto& info) { return info.param.name; });

// The source text is fixed when compileShader runs: changing a component field afterwards leaves
// fragmentSource untouched until the next compile regenerates it.
TEST(ShaderGenerationThreshold, ChangedThresholdShowsOnlyAtTheNextCompile) {
    ComponentShaderBase shader(false);
    auto* texture = new ShaderComponentTexture(&shader);
    shader.components.push_back(texture);
    shader.compileShader();
    const std::string before = shader.fragmentSource;
    texture->alphaDiscardThreshold = 0.5f;
    EXPECT_EQ(shader.fragmentSource, before);
    shader.compileShader();
    // The search text anchors the discard line between the texture body's closing brace and the
    // outColor reset.
    EXPECT_NE(shader.fragmentSource.find("}\nif(modFrag.a <= 0.5){discard;}\noutColor = vec4(1);\n"),
              std::string::npos);
}

// Most constants are compared whole; the long attenuation block is pinned only by its length and
// its two ends.
TEST(ShaderVocabularyValues, CompositeBlocksAndLengths) {
    EXPECT_EQ(GLSL_END_STATEMENT, ";\n");
    EXPECT_EQ(GLSL_EMPTY.size(), 0u);
    EXPECT_EQ(UNIFORM_LIGHT_POSITION, "lights[].position");
    EXPECT_EQ(UNIFORM_LIGHT_INTENSITIES, "lights[].intensities");
    EXPECT_EQ(UNIFORM_MATERIAL_TYPE, "materials[].materialType");
    EXPECT_EQ(SHADER_COMPONENT_WORLDSPACEUVS, "SHADER_COMPONENT_WORLDSPACEUVS");
    EXPECT_EQ(SHADER_COMPONENT_DEPTH_OFFSET, "SHADER_COMPONENT_DEPTH_OFFSET");

    EXPECT_EQ(GLSL_INCLUDE_LIGHT,
              "#ifndef SHADER_COMPONENT_LIGHT\n#define SHADER_COMPONENT_LIGHT\n"
              "struct Light{\n\tint type;\n\tvec3 position;\n\tvec3 intensities;\n\tfloat ambientCoefficient;\n"
              "\tfloat attenuation;\n\tfloat cutoff;\n\tfloat coneAngle;\n\tvec3  coneDirection;\n};\n"
              "uniform Light lights[5];\nuniform int numLights;\n#endif\n");
    EXPECT_EQ(GLSL_INCLUDE_LIGHT.size(), 282u);
    EXPECT_EQ(GLSL_INCLUDE_MATERIAL,
              "#ifndef SHADER_COMPONENT_MATERIAL\n#define SHADER_COMPONENT_MATERIAL\n"
              "struct Material{\n\tfloat shininess;\n\tvec3 specularColor;\n};\n"
              "uniform Material materials[5];\nuniform int numMaterials;\n#endif\n");
    EXPECT_EQ(GLSL_INCLUDE_MATERIAL.size(), 191u);
    EXPECT_EQ(GLSL_LIGHT_ATTENUATION.size(), 791u);
    EXPECT_EQ(GLSL_LIGHT_ATTENUATION.substr(0, 41), "if(lights[i].type == 1){\n\t//DIRECTIONAL\n\t");
    EXPECT_EQ(GLSL_LIGHT_ATTENUATION.substr(GLSL_LIGHT_ATTENUATION.size() - 39),
              "coneAngle){\n\t\t\tattenuation = 0.0;\n\t\t}\n}");
}

// The blur sources are fixed texts checked by length only; the constructor copies them into the
// stage sources and, unlike a compiled component shader, leaves isDirty set and isCompiled clear.
TEST(BlurShaderSources, FixedTextsOfTheDocumentedLength) {
    EXPECT_EQ(BlurShader::getVertexSource().size(), 256u);
    EXPECT_EQ(BlurShader::getFragmentSource().size(), 377u);
    BlurShader blur;
    EXPECT_EQ(blur.vertexSource, BlurShader::getVertexSource());
    EXPECT_EQ(blur.fragmentSource, BlurShader::getFragmentSource());
    EXPECT_TRUE(blur.autoRelease);
    EXPECT_TRUE(blur.isDirty);
    EXPECT_FALSE(blur.isCompiled);
    EXPECT_FALSE(blur.loaded);
}
