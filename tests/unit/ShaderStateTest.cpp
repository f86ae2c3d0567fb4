// Shader and component-shader bookkeeping that needs no GL: sources from
// files, dirty and compiled flags, clean order and component ownership.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Log.h"
#include "core/RenderOptions.h"
#include "core/NodeShadable.h"
#include "core/Transform.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderComponent.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Counts configureUniforms calls so a test can see whether clean reached it; the matrix stack,
// options and node are ignored, so nulls are enough.
class CountingShader : public Shader {
public:
    int configures = 0;
    CountingShader() : Shader(false) {}
    void configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable*) override { ++configures; }
};

// Records its configures and cleans into a shared journal and its deletion
// into a shared list.
class RecordingComponent : public ShaderComponent {
public:
    std::string name;
    // Not owned: it must outlive the component, because the destructor writes to it.
    std::vector<std::string>* journal;

    RecordingComponent(ComponentShaderBase* shader, std::string name, std::vector<std::string>* journal)
        : ShaderComponent(shader), name(std::move(name)), journal(journal) {}
    ~RecordingComponent() override { journal->push_back("delete " + name); }

    // Empty texts keep these components out of the generated source, so only their configure and
    // delete calls are observed.
    std::string getVertexVariablesString() override { return ""; }
    std::string getFragmentVariablesString() override { return ""; }
    std::string getVertexBodyString() override { return ""; }
    std::string getFragmentBodyString() override { return ""; }
    std::string getOutColorMod() override { return ""; }
    void configureUniforms(MatrixStack*, RenderOptions*, NodeRenderable*) override {
        journal->push_back("configure " + name);
    }
};

// errorsAreFatal is cleared before each test because the missing-file test expects a logged error
// and then goes on to check the shader.
class ShaderState : public ::testing::Test {
protected:
    void SetUp() override {
        Transform::staticsPending = false;
        errorsAreFatal = false;
    }
};

}  // namespace

// The third argument is a base path: both shaders read ".vert" and ".frag", and ".geom" is read
// only when the first argument asks for a geometry stage, even though the file exists for both.
// The second argument sets autoRelease.
TEST_F(ShaderState, FileBaseReadsVertAndFragOrAlsoGeom) {
    TempDir dir;
    const std::string base = dir.file("basic");
    writeWholeFile(base + ".vert", "vertex text");
    writeWholeFile(base + ".frag", "fragment text");
    writeWholeFile(base + ".geom", "geometry text");

    Shader plain(false, true, base);
    EXPECT_EQ(plain.vertexFile, base + ".vert");
    EXPECT_EQ(plain.fragmentFile, base + ".frag");
    EXPECT_EQ(plain.geometryFile, "");
    EXPECT_EQ(plain.vertexSource, "vertex text");
    EXPECT_EQ(plain.fragmentSource, "fragment text");
    EXPECT_EQ(plain.geometrySource, "");
    EXPECT_FALSE(plain.hasGeometryShader);
    EXPECT_TRUE(plain.isDirty);
    EXPECT_FALSE(plain.isCompiled);
    EXPECT_TRUE(plain.autoRelease);
    EXPECT_EQ(plain.referenceCount, 0);
    EXPECT_EQ(plain.numLightsLocation, -1);
    EXPECT_FALSE(plain.loaded);

    Shader withGeometry(true, false, base);
    EXPECT_EQ(withGeometry.geometryFile, base + ".geom");
    EXPECT_EQ(withGeometry.geometrySource, "geometry text");
    EXPECT_TRUE(withGeometry.hasGeometryShader);
    EXPECT_FALSE(withGeometry.autoRelease);
}

// A missing stage file is logged with its quoted path, the other stage is still read, and the
// missing one stays empty.
TEST_F(ShaderState, MissingStageFileLeavesAnEmptyTextAfterTheReadError) {
    TempDir dir;
    const std::string base = dir.file("half");
    writeWholeFile(base + ".vert", "vertex text");
    LogCapture log;
    Shader shader(false, true, base);
    EXPECT_TRUE(log.has(LogLevel::Error, "File \"" + base + ".frag\" could not be opened for reading."));
    EXPECT_EQ(shader.vertexSource, "vertex text");
    EXPECT_EQ(shader.fragmentSource, "");
}

// Each setSources call here marks the shader dirty and uncompiled; the geometry flag follows
// whether a geometry text is passed, so the two-argument form clears it.
TEST_F(ShaderState, SetSourcesSetsTheFlags) {
    Shader shader(true);
    shader.isDirty = false;
    shader.isCompiled = true;
    shader.setSources("v", "f", "g");
    EXPECT_TRUE(shader.hasGeometryShader);
    EXPECT_TRUE(shader.isDirty);
    EXPECT_FALSE(shader.isCompiled);
    EXPECT_EQ(shader.geometrySource, "g");
    shader.isDirty = false;
    shader.setSources("v2", "f2");
    EXPECT_FALSE(shader.hasGeometryShader);
    EXPECT_TRUE(shader.isDirty);
    EXPECT_EQ(shader.vertexSource, "v2");
    EXPECT_EQ(shader.fragmentSource, "f2");
}

// clean calls configureUniforms only while isDirty is set and then clears it; makeDirty re-arms it
// for one more configure.
TEST_F(ShaderState, CleanConfiguresOnlyWhenDirty) {
    CountingShader shader;
    shader.clean(nullptr, nullptr, nullptr);
    EXPECT_EQ(shader.configures, 1);
    EXPECT_FALSE(shader.isDirty);
    shader.clean(nullptr, nullptr, nullptr);
    EXPECT_EQ(shader.configures, 1);
    shader.makeDirty();
    EXPECT_TRUE(shader.isDirty);
    shader.clean(nullptr, nullptr, nullptr);
    EXPECT_EQ(shader.configures, 2);
}

TEST_F(ShaderState, ComponentCleanOrderAndDirtyPropagation) {
    std::vector<std::string> journal;
    auto* shader = new ComponentShaderBase(false);
    auto* a = new RecordingComponent(shader, "a", &journal);
    auto* b = new RecordingComponent(shader, "b", &journal);
    shader->components = {a, b};
    // A new component starts dirty and keeps the shader it was made for.
    EXPECT_TRUE(a->isDirty);
    EXPECT_EQ(a->shader, shader);

    // Shader dirty and both components dirty: configure all, then each cleans.
    shader->clean(nullptr, nullptr, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"configure a", "configure b", "configure a", "configure b"}));
    EXPECT_FALSE(shader->isDirty);
    EXPECT_FALSE(a->isDirty);
    EXPECT_FALSE(b->isDirty);

    journal.clear();
    shader->clean(nullptr, nullptr, nullptr);
    EXPECT_TRUE(journal.empty());

    // One component's change configures every component of the shader.
    b->makeDirty();
    // Marking one component dirty also marks its shader dirty; the shader's configure then reaches
    // both components, and only b, still dirty, configures once more.
    EXPECT_TRUE(shader->isDirty);
    shader->clean(nullptr, nullptr, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"configure a", "configure b", "configure b"}));

    journal.clear();
    // Deleting the shader deletes its components, last listed first.
    delete shader;
    EXPECT_EQ(journal, (std::vector<std::string>{"delete b", "delete a"}));
}

// Each NodeShadable adds one to the shader's referenceCount and takes it back when destroyed.
// applyShader stores the override shader in the options when one is set, otherwise its own, and
// returns what it stored.
TEST_F(ShaderState, NodeShadableCountsAndAppliesItsShader) {
    auto* own = new ComponentShaderBase(true);
    ComponentShaderBase overrideShader(false);
    {
        NodeShadable first(own);
        EXPECT_EQ(own->referenceCount, 1);
        {
            NodeShadable second(own);
            EXPECT_EQ(own->referenceCount, 2);
            RenderOptions options;
            EXPECT_EQ(second.applyShader(&options), own);
            EXPECT_EQ(options.shader, own);
            options.overrideShader = &overrideShader;
            EXPECT_EQ(second.applyShader(&options), &overrideShader);
            EXPECT_EQ(options.shader, &overrideShader);
        }
        EXPECT_EQ(own->referenceCount, 1);
    }
    // The last holder's release deleted the auto-releasing shader; ASan
    // reports a leak otherwise.

    NodeShadable none(nullptr);
    // With no shader of its own and no override, applyShader returns null and also clears a shader
    // already held in the options.
    RenderOptions options;
    options.shader = &overrideShader;
    EXPECT_EQ(none.applyShader(&options), nullptr);
    EXPECT_EQ(options.shader, nullptr);
}
