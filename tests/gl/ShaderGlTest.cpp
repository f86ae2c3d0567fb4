// Shaders on the real GL: every component list the engine builds compiles
// and links, components' uniforms reach the program, drawn pixels show their
// effect, and the failure entries of compile, link and unload.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "core/Log.h"
#include "core/MatrixStack.h"
#include "core/RenderOptions.h"
#include "core/Step.h"
#include "render/MeshInterface.h"
#include "render/Texture.h"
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
#include "support/GlContext.h"
#include "support/LogCapture.h"

namespace {

// Side of the square offscreen target. expectPixel reads its centre, (4, 4).
constexpr int kSize = 8;

using Builder = std::function<void(ComponentShaderBase*)>;

// Builds a component for the shader and appends it, so components end up in call order. The
// MvpTexture and TextureMvp cases check that this order does not matter.
template <typename C, typename... Args>
C* add(ComponentShaderBase* shader, Args... args) {
    auto* component = new C(shader, args...);
    shader->components.push_back(component);
    return component;
}

GLint uniformLocation(Shader* shader, const char* name) { return glGetUniformLocation(shader->programId, name); }

// The sentinel stays if the uniform is missing, because glGetUniformfv with location -1 is a GL
// error and writes nothing.
float uniformFloat(Shader* shader, const char* name) {
    float value = -12345.0f;
    glGetUniformfv(shader->programId, uniformLocation(shader, name), &value);
    return value;
}

int uniformInt(Shader* shader, const char* name) {
    GLint value = -12345;
    glGetUniformiv(shader->programId, uniformLocation(shader, name), &value);
    return value;
}

// glm stores matrices column-major, the same as GL, so the value can be read straight into it.
glm::mat4 uniformMatrix(Shader* shader, const char* name) {
    glm::mat4 value(0.0f);
    glGetUniformfv(shader->programId, uniformLocation(shader, name), glm::value_ptr(value));
    return value;
}

// Reads the three separate matrices in the vertex stage, which no engine
// component does, so that the linker keeps them and they can be read back.
class MatrixUser : public ShaderComponent {
public:
    explicit MatrixUser(ComponentShaderBase* shader) : ShaderComponent(shader) {}
    std::string getVertexVariablesString() override { return ""; }
    std::string getFragmentVariablesString() override { return ""; }
    std::string getVertexBodyString() override {
        return "\tgl_Position = mix(gl_Position, projectionMat * viewMat * modelMat * vec4(aVertexPosition, 1.0), 0.5);\n";
    }
    std::string getFragmentBodyString() override { return ""; }
    std::string getOutColorMod() override { return ""; }
    // Sets nothing. The values read back in the uniform test come from the other components in the
    // list.
    void configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable*) override {}
};

class ShaderGl : public GlTest {
protected:
    GLuint fbo = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    std::vector<GLuint> textures;

    void SetUp() override {
        GlTest::SetUp();
        errorsAreFatal = false;
        // Drains leftover GL errors, so the later glGetError checks see only this test's.
        while (glGetError() != GL_NO_ERROR) {
        }
        // An 8 x 8 RGBA8 colour texture plus a 24-bit depth renderbuffer, checked complete before
        // any test draws.
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kSize, kSize);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, kSize, kSize);
        // With scissor, blend and depth test off, each fragment is written exactly as the shader
        // outputs it.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        // Cleared to transparent black, so a discarded fragment reads back as 0, 0, 0, 0.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
    }

    void TearDown() override {
        glUseProgram(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &colour);
        glDeleteRenderbuffers(1, &depth);
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
        // Unbinds units 7 down to 0, so unit 0 is the active unit when the loop ends.
        for (int unit = 7; unit >= 0; --unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        errorsAreFatal = false;
    }

    // A 1x1 texture of the given channels and format.
    GLuint makeTexture(std::vector<std::uint8_t> pixel, GLenum format) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        // A one-channel row is one byte, not a multiple of the default alignment of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A single-channel source gets an R8 texture; any other gets RGBA8.
        glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, 1, 1, 0, format, GL_UNSIGNED_BYTE,
                     pixel.data());
        // Nearest filtering needs no mipmaps. Under the default minifying filter a single-level
        // texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        textures.push_back(id);
        return id;
    }

    // A mesh that carries the given GL textures, each counted once.
    MeshInterface* meshWithTextures(const std::vector<GLuint>& ids) {
        auto* mesh = new MeshInterface(GL_TRIANGLES);
        for (GLuint id : ids) {
            // Wraps an existing GL name instead of loading a file. The texture object itself is
            // deleted in TearDown through the textures list.
            auto* texture = new Texture("", false, true, false);
            texture->textureId = id;
            ++texture->referenceCount;
            mesh->textures.push_back(texture);
        }
        return mesh;
    }

    // Draws a quad over the whole target in clip space with one vertex colour
    // through the raw vertex layout of the engine (position, colour, normal, uv).
    void drawQuad(Shader* shader, std::array<float, 4> rgba, NodeRenderable* renderable, MatrixStack* stack) {
        std::vector<float> data;
        // Corners in triangle-strip order: the four vertices make two triangles covering the whole
        // target.
        const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        for (const auto& c : corners) {
            // Twelve floats per vertex: position (3), colour (4), normal (0, 0, 1) and uv. The uv
            // maps clip -1..1 to 0..1.
            data.insert(data.end(), {c[0], c[1], 0.0f, rgba[0], rgba[1], rgba[2], rgba[3], 0.0f, 0.0f, 1.0f,
                                     (c[0] + 1) / 2, (c[1] + 1) / 2});
        }
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        const GLsizei stride = 12 * sizeof(float);
        const std::pair<GLint, std::pair<int, int>> attributes[] = {
            {shader->aVertexPositionLocation, {3, 0}},
            {shader->aVertexColorLocation, {4, 3}},
            {shader->aVertexNormalsLocation, {3, 7}},
            {shader->aVertexUVsLocation, {2, 10}}};
        for (const auto& a : attributes) {
            // Attributes the linker dropped have location -1 and are skipped.
            if (a.first < 0) continue;
            glEnableVertexAttribArray(static_cast<GLuint>(a.first));
            glVertexAttribPointer(static_cast<GLuint>(a.first), a.second.first, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(static_cast<std::uintptr_t>(a.second.second * sizeof(float))));
        }
        glUseProgram(shader->programId);
        RenderOptions options;
        // clean sets the components' uniforms, using the given stack and renderable, before the
        // draw.
        shader->clean(stack, &options, renderable);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindVertexArray(0);
    }

    void expectPixel(std::array<int, 4> expected) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        std::vector<std::uint8_t> pixel = readPixel(kSize / 2, kSize / 2);
        // A tolerance of 1 absorbs float-to-byte rounding, as with 0.5 written as 127 or 128.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(pixel[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)], 1) << "channel " << i;
    }
};

struct VariantCase {
    std::string name;
    Builder build;
    // Whether the list positions vertices, so the position and colour attributes must survive
    // linking.
    bool placesVertices;
};

// gtest uses this to print a case by its name alone.
void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.name; }

std::vector<VariantCase> variantCases() {
    // Makes one builder per discard threshold. -1 never discards, since alpha is never below 0.
    auto mvpTexture = [](float threshold) {
        return [threshold](ComponentShaderBase* s) {
            add<ShaderComponentMVP>(s);
            add<ShaderComponentTexture>(s)->alphaDiscardThreshold = threshold;
        };
    };
    return {
        {"None", [](ComponentShaderBase*) {}, false},
        {"MvpTexture", mvpTexture(-1.0f), true},
        {"MvpTextureDiscardHalf", mvpTexture(0.5f), true},
        {"MvpTextureDiscardZero", mvpTexture(0.0f), true},
        {"MvpTextureDiscardOne", mvpTexture(1.0f), true},
        {"TextureMvp",
         [](ComponentShaderBase* s) {
             add<ShaderComponentTexture>(s);
             add<ShaderComponentMVP>(s);
         },
         true},
        {"WorldSpaceUVs",
         [](ComponentShaderBase* s) {
             add<ShaderComponentMVP>(s);
             add<ShaderComponentTexture>(s);
             auto* uvs = add<ShaderComponentWorldSpaceUVs>(s);
             uvs->xMultiplier = 0.005f;
             uvs->yMultiplier = 0.005f;
         },
         true},
        {"UiBackground",
         [](ComponentShaderBase* s) {
             add<ShaderComponentMVP>(s);
             add<ShaderComponentTexture>(s);
             add<ShaderComponentTint>(s, 0.0f, 0.0f, 0.0f);
             add<ShaderComponentAlpha>(s, 1.0f);
             add<ShaderComponentDepthOffset>(s);
         },
         true},
        {"SplashHsv",
         [](ComponentShaderBase* s) {
             add<ShaderComponentMVP>(s);
             add<ShaderComponentTexture>(s);
             add<ShaderComponentHsv>(s, 0.0f, 1.0f, 1.0f);
         },
         true},
        {"Depth", [](ComponentShaderBase* s) { add<ShaderComponentDepth>(s); }, false},
        {"Normals", [](ComponentShaderBase* s) { add<ShaderComponentNormals>(s); }, false},
        {"Text", [](ComponentShaderBase* s) { add<ShaderComponentText>(s); }, false},
        {"TextureText",
         [](ComponentShaderBase* s) {
             add<ShaderComponentMVP>(s);
             add<ShaderComponentTexture>(s);
             add<ShaderComponentText>(s);
         },
         true},
    };
}

class ShaderVariantGl : public ShaderGl, public ::testing::WithParamInterface<VariantCase> {};

}  // namespace

// Each list must compile, link and load with no error entry and no pending GL error. It must also
// have no light-count uniform, since none of the lists contains lights.
TEST_P(ShaderVariantGl, CompilesAndLinksWithoutErrorEntries) {
    LogCapture log;
    ComponentShaderBase shader(false);
    GetParam().build(&shader);
    shader.compileShader();
    shader.load();
    // On failure, prints the first log entry to show what went wrong.
    EXPECT_EQ(log.count(LogLevel::Error), 0) << (log.entries.empty() ? "" : log.entries.front().second);
    EXPECT_TRUE(shader.loaded);
    EXPECT_TRUE(shader.isCompiled);
    ASSERT_EQ(glIsProgram(shader.programId), GL_TRUE);
    GLint linked = GL_FALSE;
    glGetProgramiv(shader.programId, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
    EXPECT_EQ(shader.numLightsLocation, -1);
    if (GetParam().placesVertices) {
        EXPECT_GE(shader.aVertexPositionLocation, 0);
        EXPECT_GE(shader.aVertexColorLocation, 0);
    }
    for (ShaderComponent* component : shader.components) EXPECT_TRUE(component->loaded);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    shader.unload();
}

INSTANTIATE_TEST_SUITE_P(SystemLists, ShaderVariantGl, ::testing::ValuesIn(variantCases()),
                         [](const auto& info) { return info.param.name; });

// The blur shader binds position to 1 and uvs to 2 and has no colour or normal input. Its
// isCompiled stays false because its sources do not come from compileShader.
TEST_F(ShaderGl, BlurShaderLinksWithExplicitLocations) {
    LogCapture log;
    BlurShader blur;
    blur.load();
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(blur.aVertexPositionLocation, 1);
    EXPECT_EQ(blur.aVertexUVsLocation, 2);
    EXPECT_EQ(blur.aVertexColorLocation, -1);
    EXPECT_EQ(blur.aVertexNormalsLocation, -1);
    EXPECT_EQ(blur.numLightsLocation, -1);
    EXPECT_FALSE(blur.isCompiled);
    blur.unload();
}

// MatrixUser keeps the three separate matrices alive so they can be read back. MVP is expected to
// equal projection times view times model.
TEST_F(ShaderGl, UniformsOfTheUiBackgroundListReachTheProgram) {
    ComponentShaderBase shader(false);
    add<ShaderComponentMVP>(&shader);
    add<ShaderComponentTexture>(&shader);
    add<ShaderComponentTint>(&shader, 0.1f, 0.2f, 0.3f);
    add<ShaderComponentAlpha>(&shader, 0.5f);
    add<ShaderComponentDepthOffset>(&shader);
    add<MatrixUser>(&shader);
    shader.compileShader();
    shader.load();

    MatrixStack stack;
    stack.currentModelMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));
    stack.viewMatrix = glm::scale(glm::mat4(1.0f), glm::vec3(2, 2, 2));
    stack.projectionMatrix = glm::ortho(-4.0f, 4.0f, -3.0f, 3.0f, -1.0f, 1.0f);
    stack.mvpDirty = true;
    stack.vpDirty = true;
    glUseProgram(shader.programId);
    RenderOptions options;
    shader.clean(&stack, &options, nullptr);

    EXPECT_EQ(uniformMatrix(&shader, "modelMat"), stack.currentModelMatrix);
    EXPECT_EQ(uniformMatrix(&shader, "viewMat"), stack.viewMatrix);
    EXPECT_EQ(uniformMatrix(&shader, "projectionMat"), stack.projectionMatrix);
    EXPECT_EQ(uniformMatrix(&shader, "MVP"), stack.projectionMatrix * stack.viewMatrix * stack.currentModelMatrix);
    EXPECT_FLOAT_EQ(uniformFloat(&shader, "tintRed"), 0.1f);
    EXPECT_FLOAT_EQ(uniformFloat(&shader, "tintGreen"), 0.2f);
    EXPECT_FLOAT_EQ(uniformFloat(&shader, "tintBlue"), 0.3f);
    EXPECT_FLOAT_EQ(uniformFloat(&shader, "alpha"), 0.5f);
    // Zero because no renderable, and so no mesh with textures, is passed to clean.
    EXPECT_EQ(uniformInt(&shader, "numTextures"), 0);
    // The Texture component leaves the shader dirty for the next draw.
    EXPECT_TRUE(shader.isDirty);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The hue of 2.5 is expected to come back as 0.5, both in the component and in the uniform.
TEST_F(ShaderGl, WorldSpaceUVsHsvAndTextUniformsReachTheProgram) {
    ComponentShaderBase shader(false);
    add<ShaderComponentMVP>(&shader);
    add<ShaderComponentTexture>(&shader);
    auto* uvs = add<ShaderComponentWorldSpaceUVs>(&shader);
    uvs->xMultiplier = 0.005f;
    uvs->yMultiplier = 0.25f;
    auto* hsv = add<ShaderComponentHsv>(&shader, 2.5f, 0.75f, 0.5f);
    auto* text = add<ShaderComponentText>(&shader);
    text->textColor = glm::vec3(0.25f, 0.5f, 1.0f);
    shader.compileShader();
    shader.load();
    glUseProgram(shader.programId);
    MatrixStack stack;
    RenderOptions options;
    shader.clean(&stack, &options, nullptr);

    EXPECT_FLOAT_EQ(uniformFloat(&shader, "xMultiplier"), 0.005f);
    EXPECT_FLOAT_EQ(uniformFloat(&shader, "yMultiplier"), 0.25f);
    EXPECT_FLOAT_EQ(hsv->hue, 0.5f);
    EXPECT_FLOAT_EQ(uniformFloat(&shader, "hue"), 0.5f);
    EXPECT_FLOAT_EQ(uniformFloat(&shader, "saturation"), 0.75f);
    EXPECT_FLOAT_EQ(uniformFloat(&shader, "value"), 0.5f);
    std::array<float, 3> colour{};
    glGetUniformfv(shader.programId, uniformLocation(&shader, "textColor"), colour.data());
    EXPECT_EQ(colour, (std::array<float, 3>{0.25f, 0.5f, 1.0f}));
}

TEST_F(ShaderGl, HsvHueReductionKeepsOneAndNegativeHues) {
    ComponentShaderBase shader(false);
    add<ShaderComponentMVP>(&shader);
    // Without a colour from the mesh the hue would not matter and the linker
    // would drop its uniform.
    add<ShaderComponentTexture>(&shader);
    auto* hsv = add<ShaderComponentHsv>(&shader, 0.0f, 1.0f, 1.0f);
    shader.compileShader();
    shader.load();
    glUseProgram(shader.programId);
    // Going by these pairs, a hue above 1 is brought down by whole steps into (0, 1]: 2.5 gives
    // 0.5 and 2.0 gives 1.0. A hue at or below 1, negatives included, is left as it is.
    for (auto [given, kept] : std::vector<std::pair<float, float>>{{2.5f, 0.5f}, {2.0f, 1.0f}, {1.0f, 1.0f}, {-0.25f, -0.25f}}) {
        hsv->hue = given;
        hsv->configureUniforms(nullptr, nullptr, nullptr);
        EXPECT_FLOAT_EQ(hsv->hue, kept) << given;
        EXPECT_FLOAT_EQ(uniformFloat(&shader, "hue"), kept) << given;
    }
}

TEST_F(ShaderGl, DepthOffsetStepsWithinAFrameAndRestartsOnTheNext) {
    ComponentShaderBase shader(false);
    add<ShaderComponentMVP>(&shader);
    auto* offset = add<ShaderComponentDepthOffset>(&shader);
    shader.compileShader();
    shader.load();
    glUseProgram(shader.programId);
    // One past the last cycle the component saw, so the first configure counts as a new frame and
    // starts at 0. Each later call in the same frame steps down by 0.00001.
    frameStep.cycles = ShaderComponentDepthOffset::lastCycle + 1;
    const float expected[] = {0.0f, 0.0f - 0.00001f, 0.0f - 0.00001f - 0.00001f};
    for (float value : expected) {
        offset->configureUniforms(nullptr, nullptr, nullptr);
        EXPECT_EQ(uniformFloat(&shader, "depthOffset"), value);
    }
    ++frameStep.cycles;
    offset->configureUniforms(nullptr, nullptr, nullptr);
    EXPECT_EQ(uniformFloat(&shader, "depthOffset"), 0.0f);
    // A fresh shader configures twice on its first draw: dirty shader, then its own clean.
    shader.unload();
    shader.load();
    glUseProgram(shader.programId);
    ++frameStep.cycles;
    RenderOptions options;
    MatrixStack stack;
    shader.clean(&stack, &options, nullptr);
    EXPECT_EQ(uniformFloat(&shader, "depthOffset"), 0.0f - 0.00001f);
    // frameStep is shared, so its cycle count is reset for the tests after this one.
    frameStep.cycles = 0;
}

// Seven textures are bound to units 0 to 6 and numTextures becomes 7. Only samplers 0 to 4 are
// set, and unit 6 is left active.
TEST_F(ShaderGl, TextureComponentBindsEveryTextureButSetsAtMostFiveSamplers) {
    ComponentShaderBase shader(false);
    add<ShaderComponentMVP>(&shader);
    add<ShaderComponentTexture>(&shader);
    shader.compileShader();
    shader.load();
    glUseProgram(shader.programId);
    // Samplers start at a unit no texture uses, so a set element is visible.
    for (int i = 0; i < 5; ++i) {
        // Unit 9 is used by no texture here, so any sampler the component sets stands out.
        glUniform1i(uniformLocation(&shader, ("textureSampler[" + std::to_string(i) + "]").c_str()), 9);
    }
    std::vector<GLuint> ids;
    // Red bytes 0, 30, ..., 180, so each texture is a distinct name.
    for (int i = 0; i < 7; ++i) ids.push_back(makeTexture({std::uint8_t(i * 30), 0, 0, 255}, GL_RGBA));
    MeshInterface* mesh = meshWithTextures(ids);
    glActiveTexture(GL_TEXTURE0);
    shader.components[1]->configureUniforms(nullptr, nullptr, mesh);

    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(uniformInt(&shader, "numTextures"), 7);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(uniformInt(&shader, ("textureSampler[" + std::to_string(i) + "]").c_str()), i);
    }
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0 + 6);
    for (int i = 0; i < 7; ++i) {
        glActiveTexture(GL_TEXTURE0 + i);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), ids[static_cast<std::size_t>(i)]) << "unit " << i;
    }
    delete mesh;
}

TEST_F(ShaderGl, TintAlphaAndHsvShowInDrawnPixels) {
    struct PixelCase {
        const char* name;
        Builder extra;
        std::array<float, 4> vertexColour;
        std::array<int, 4> expected;
    };
    // With no textures the vertex colour passes through: 0.2 gives 51. The tint adds 0.25 to red,
    // giving 0.45 × 255 ≈ 115. Alpha 0.5 gives 128. Value 0 gives black but keeps alpha 0.8 → 204.
    // Saturation 0 gives grey at the largest channel, 0.6 → 153.
    const PixelCase cases[] = {
        {"no extra component", [](ComponentShaderBase*) {}, {0.2f, 0.4f, 0.6f, 1.0f}, {51, 102, 153, 255}},
        {"tint 0.25 red", [](ComponentShaderBase* s) { add<ShaderComponentTint>(s, 0.25f, 0.0f, 0.0f); },
         {0.2f, 0.4f, 0.6f, 1.0f}, {115, 102, 153, 255}},
        {"alpha one half", [](ComponentShaderBase* s) { add<ShaderComponentAlpha>(s, 0.5f); },
         {0.2f, 0.4f, 0.6f, 1.0f}, {51, 102, 153, 128}},
        {"hsv value 0", [](ComponentShaderBase* s) { add<ShaderComponentHsv>(s, 0.0f, 1.0f, 0.0f); },
         {0.2f, 0.4f, 0.6f, 0.8f}, {0, 0, 0, 204}},
        {"hsv identity", [](ComponentShaderBase* s) { add<ShaderComponentHsv>(s, 0.0f, 1.0f, 1.0f); },
         {0.2f, 0.4f, 0.6f, 1.0f}, {51, 102, 153, 255}},
        {"hsv saturation 0", [](ComponentShaderBase* s) { add<ShaderComponentHsv>(s, 0.0f, 0.0f, 1.0f); },
         {0.2f, 0.4f, 0.6f, 1.0f}, {153, 153, 153, 255}},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT);
        ComponentShaderBase shader(false);
        add<ShaderComponentMVP>(&shader);
        add<ShaderComponentTexture>(&shader);
        c.extra(&shader);
        shader.compileShader();
        shader.load();
        MatrixStack stack;
        drawQuad(&shader, c.vertexColour, nullptr, &stack);
        expectPixel(c.expected);
    }
}

TEST_F(ShaderGl, TexturesAreMixedAndLowAlphaIsDiscarded) {
    const GLuint red = makeTexture({255, 0, 0, 255}, GL_RGBA);
    const GLuint green = makeTexture({0, 255, 0, 255}, GL_RGBA);
    const GLuint blue = makeTexture({0, 0, 255, 255}, GL_RGBA);
    const GLuint faint = makeTexture({0, 255, 0, 102}, GL_RGBA);
    struct TextureCase {
        const char* name;
        std::vector<GLuint> ids;
        float threshold;
        std::array<int, 4> expected;
    };
    // The vertex colour does not show once textures exist. Three textures come out weighted a
    // quarter, a quarter and a half, so 255 gives 64, 64 and 128. The faint texture's alpha is
    // 102/255 = 0.4, kept above 0.25 and discarded at 0.5.
    const TextureCase cases[] = {
        {"one texture", {red}, -1.0f, {255, 0, 0, 255}},
        {"two textures average", {red, blue}, -1.0f, {128, 0, 128, 255}},
        {"three textures quarter quarter half", {red, green, blue}, -1.0f, {64, 64, 128, 255}},
        {"kept above the threshold", {faint}, 0.25f, {0, 255, 0, 102}},
        {"discarded at or below the threshold", {faint}, 0.5f, {0, 0, 0, 0}},
    };
    for (const TextureCase& c : cases) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT);
        ComponentShaderBase shader(false);
        add<ShaderComponentMVP>(&shader);
        add<ShaderComponentTexture>(&shader)->alphaDiscardThreshold = c.threshold;
        shader.compileShader();
        shader.load();
        MeshInterface* mesh = meshWithTextures(c.ids);
        MatrixStack stack;
        drawQuad(&shader, {0.2f, 0.4f, 0.6f, 1.0f}, mesh, &stack);
        expectPixel(c.expected);
        delete mesh;
    }
}

TEST_F(ShaderGl, TextTakesCoverageFromTheFirstTexturesRed) {
    const GLuint glyph = makeTexture({128}, GL_RED);
    const GLuint other = makeTexture({255, 255, 255, 255}, GL_RGBA);
    ComponentShaderBase shader(false);
    add<ShaderComponentMVP>(&shader);
    auto* text = add<ShaderComponentText>(&shader);
    text->textColor = glm::vec3(1.0f, 0.0f, 0.0f);
    shader.compileShader();
    shader.load();
    MatrixStack stack;

    MeshInterface* mesh = meshWithTextures({glyph, other});
    drawQuad(&shader, {0.2f, 0.4f, 0.6f, 1.0f}, mesh, &stack);
    // Coverage comes from the first texture's red, 128, and the colour from textColor. The second,
    // white texture has no effect.
    expectPixel({255, 0, 0, 128});
    delete mesh;

    // Cleared to white, so a zero pixel proves the draw wrote transparent black and did not
    // discard. The clear colour is then restored for later clears.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    drawQuad(&shader, {0.2f, 0.4f, 0.6f, 1.0f}, nullptr, &stack);
    EXPECT_EQ(uniformInt(&shader, "numTextures"), 0);
    expectPixel({0, 0, 0, 0});
}

// A second load keeps the same program. Unload frees it and marks the shader and every component
// dirty and unloaded. A second unload logs nothing, and load then rebuilds and finds the MVP
// location again.
TEST_F(ShaderGl, LoadTwiceCompilesOnceAndReloadRebuilds) {
    LogCapture log;
    ComponentShaderBase shader(false);
    add<ShaderComponentMVP>(&shader);
    add<ShaderComponentTexture>(&shader);
    shader.compileShader();
    shader.load();
    const GLuint first = shader.programId;
    shader.load();
    EXPECT_EQ(shader.programId, first);

    shader.unload();
    EXPECT_FALSE(shader.loaded);
    EXPECT_EQ(shader.programId, 0u);
    EXPECT_EQ(glIsProgram(first), GL_FALSE);
    EXPECT_EQ(shader.aVertexPositionLocation, -1);
    EXPECT_FALSE(shader.isCompiled);
    EXPECT_TRUE(shader.isDirty);
    for (ShaderComponent* component : shader.components) {
        EXPECT_FALSE(component->loaded);
        EXPECT_TRUE(component->isDirty);
    }
    shader.unload();
    EXPECT_EQ(log.count(LogLevel::Error), 0);

    shader.load();
    EXPECT_EQ(glIsProgram(shader.programId), GL_TRUE);
    EXPECT_GE(shader.aVertexPositionLocation, 0);
    EXPECT_TRUE(shader.isCompiled);
    auto* mvp = static_cast<ShaderComponentMVP*>(shader.components[0]);
    EXPECT_EQ(mvp->mvpLocation, uniformLocation(&shader, "MVP"));
    EXPECT_GE(mvp->mvpLocation, 0);
}

// Deleting a loaded shader deletes its program. For the blur shader, dropping its only reference
// makes release return true and frees its program too.
TEST_F(ShaderGl, DeletingALoadedShaderGivesItsProgramBack) {
    LogCapture log;
    auto* shader = new ComponentShaderBase(true);
    add<ShaderComponentMVP>(shader);
    shader->compileShader();
    shader->load();
    const GLuint program = shader->programId;
    ASSERT_EQ(glIsProgram(program), GL_TRUE);
    delete shader;
    EXPECT_EQ(glIsProgram(program), GL_FALSE);

    auto* fixed = new BlurShader();
    fixed->load();
    const GLuint blurProgram = fixed->programId;
    ++fixed->referenceCount;
    EXPECT_TRUE(fixed->release());
    EXPECT_EQ(glIsProgram(blurProgram), GL_FALSE);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// A failed stage compile returns -1 as an unsigned name. It logs one entry: the message, the
// source, then a tab and the compiler's own log.
TEST_F(ShaderGl, CompileFailureLogsSourceAndCompilerLog) {
    LogCapture log;
    const std::string broken = "#version 150\nvoid main(){ this is not glsl }";
    const GLuint name = Shader::compileStage(GL_VERTEX_SHADER, broken.c_str(), static_cast<GLint>(broken.size()));
    EXPECT_EQ(name, static_cast<GLuint>(-1));
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    const std::string& text = log.entries[0].second;
    const std::string prefix = "Shader could not be compiled.\n\n" + broken + "\n\n\t";
    EXPECT_EQ(text.substr(0, prefix.size()), prefix);
    EXPECT_GT(text.size(), prefix.size());
}

// After a failed link the shader still reports loaded, and its program field keeps a name GL no
// longer knows. Unload then logs an error, clears loaded and leaves the name in place.
TEST_F(ShaderGl, LinkFailureLogsAndUnloadFindsNoProgram) {
    LogCapture log;
    Shader shader(false);
    // Both stages compile, but the vertex stage has no main.
    shader.setSources("#version 150\nin vec3 aVertexPosition;\nvoid helper(){}",
                      "#version 150\nout vec4 outColor;\nvoid main(){ outColor = vec4(1); }");
    shader.load();
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(log.entries[0].second.rfind("Shader could not be loaded", 0), 0u);
    EXPECT_TRUE(shader.loaded);
    const GLuint stale = shader.programId;
    EXPECT_NE(stale, 0u);
    EXPECT_EQ(glIsProgram(stale), GL_FALSE);
    EXPECT_EQ(shader.aVertexPositionLocation, -1);
    EXPECT_EQ(shader.numLightsLocation, -1);

    shader.unload();
    EXPECT_TRUE(log.has(LogLevel::Error, "not actually a shader?"));
    EXPECT_FALSE(shader.loaded);
    EXPECT_EQ(shader.programId, stale);
    // Drains the GL errors that unloading the stale name leaves behind.
    while (glGetError() != GL_NO_ERROR) {
    }
}
