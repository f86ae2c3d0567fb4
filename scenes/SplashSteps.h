#pragma once
// The steps both splash scenes share: placing their camera and loading their
// logo at construction, the end of each update (the keys that end the scene
// or move its camera, the scene graph and the UI layer kept to the window),
// the frame drawn off-screen and copied to the window, and disposal of the
// counted objects they made.

#include <string>

#include <glm/vec3.hpp>

class MatrixStack;
class MeshInterface;
class NodeResource;
class PerspectiveCamera;
class RenderOptions;
class RenderSurface;
class Scene;
class StandardFrameBuffer;
class Step;
class Texture;
class UILayer;

// A perspective camera in the scene's root, its wrapper moved by offset,
// already turned to yaw and pitch (degrees), and made the active camera.
PerspectiveCamera* addSplashCamera(Scene* scene, glm::vec3 offset, float yaw, float pitch);

// The texture of an image file, loaded at once and left to the
// ResourceRegistry, which deletes it at exit.
Texture* registeredLogoTexture(const std::string& path);

// The model's first mesh (std::out_of_range for a model without shapes); any
// further shapes are dropped.
MeshInterface* firstMeshOf(const std::string& path);

// Enter released in this frame switches to nextScene (deleting this one);
// the arrow keys move the active camera's wrapper by one forward or right
// vector per update. Then the scene graph is updated and the layer resized
// to the window and updated.
void finishSplashUpdate(Scene* scene, const std::string& nextScene, UILayer& layer, Step* step);

// Renders the scene into buffer (sized to the game's viewport) on the
// options' clear colour, copies it to the window through surface and draws
// the layer on top.
void renderSplash(Scene* scene, StandardFrameBuffer* buffer, RenderSurface* surface, UILayer& layer,
                  MatrixStack* stack, RenderOptions* options);

// Loads (or unloads) what a splash scene holds besides its Scene parts: the
// surface, the frame buffer and the layer.
void loadSplashParts(RenderSurface* surface, StandardFrameBuffer* buffer, UILayer& layer);
void unloadSplashParts(RenderSurface* surface, StandardFrameBuffer* buffer, UILayer& layer);

// Deletes a resource the scene made unless another holder still counts it
// (or it does not release itself).
void deleteUnlessHeld(NodeResource* resource);
