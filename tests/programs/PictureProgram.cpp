// A small program on the engine for the end-to-end tests: the real start-up
// and main loop around one scene that shows a known picture through an
// off-screen frame buffer, as the game's scenes do. Over a blue background
// the left half of the window is red and its top-right quarter green. Every
// log entry is appended as a line to "log.txt" in the working directory.

#include <dlfcn.h>
#include <link.h>

#include <fstream>
#include <string>

#include <GL/glew.h>

#include "core/Engine.h"
#include "core/Game.h"
#include "core/Log.h"
#include "core/MatrixStack.h"
#include "core/RenderOptions.h"
#include "core/ResourceRegistry.h"
#include "core/Transform.h"
#include "render/OrthographicCamera.h"
#include "render/Plane.h"
#include "render/RenderSurface.h"
#include "render/Scene.h"
#include "render/StandardFrameBuffer.h"
#include "render/shader/ComponentShaderBase.h"
#include "render/shader/ShaderComponentMVP.h"
#include "render/shader/ShaderComponentTexture.h"

namespace {
class PictureScene : public Scene {
public:
    StandardFrameBuffer* screenBuffer;
    RenderSurface* screenSurface;

    explicit PictureScene(Game* game)
        : Scene(game),
          screenBuffer(new StandardFrameBuffer(true)),
          screenSurface(new RenderSurface(new Shader(false, true, "assets/engine basics/DefaultRenderSurface"))) {
        auto* camera = new OrthographicCamera(-100, 100, -100, 100, -10, 100);
        cameras.push_back(camera);
        childTransform->addChild(camera, true);
        activeCamera = camera;

        auto* shader = new ComponentShaderBase(true);
        shader->components.push_back(new ShaderComponentMVP(shader));
        shader->components.push_back(new ShaderComponentTexture(shader));
        shader->compileShader();
        // From (-1, -0.5) to (0, 0.5), stretched over the left half.
        addPlane(shader, {0.5f, 0.0f, 0.0f}, {100, 200, 1}, {1, 0, 0});
        // From (0, 0) to (1, 1): the top-right quarter.
        addPlane(shader, {-0.5f, -0.5f, 0.0f}, {100, 100, 1}, {0, 1, 0});
    }

    ~PictureScene() override {
        delete screenSurface;
        delete screenBuffer;
    }

    void render(MatrixStack* stack, RenderOptions* options) override {
        options->depthEnabled = false;
        screenBuffer->resize(static_cast<unsigned>(game->viewportWidth), static_cast<unsigned>(game->viewportHeight));
        glBindFramebuffer(GL_FRAMEBUFFER, screenBuffer->frameBufferId);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        Scene::render(stack, options);
        screenSurface->render(screenBuffer->channels.at(0).id, 0);
    }

private:
    void addPlane(Shader* shader, glm::vec3 offset, glm::vec3 scale, glm::vec3 colour) {
        auto* plane = new Plane(offset, 1.0f);
        for (Vertex& vertex : plane->mesh->vertices) {
            vertex.red = colour.r;
            vertex.green = colour.g;
            vertex.blue = colour.b;
        }
        plane->setShader(shader, true);
        childTransform->addChild(plane, true)->scale(scale, false);
    }
};

// The leak check runs at exit, after shut-down has unloaded the GL driver:
// the caches the driver keeps in its own globals then look leaked and cannot
// be traced to it. Pinning the driver lets the check see them as reachable;
// the program's own allocations are checked as before.
void keepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string name = info->dlpi_name;
            if (name.find("_dri.so") != std::string::npos) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
}  // namespace

int main() {
    errorsAreFatal = true;
    setLogSink([](LogLevel, const std::string& text) { std::ofstream("log.txt", std::ios::app) << text << "\n"; });
    engineStartUp("Picture");
    keepGlDriverLoaded();

    auto* game = new Game({"picture", nullptr}, false);
    auto* scene = new PictureScene(game);
    game->scenes["picture"] = scene;
    game->currentScene = scene;
    while (game->isRunning) game->runFrame();

    delete game;
    ResourceRegistry::destroyAll();
    engineShutDown();
    return 0;
}
