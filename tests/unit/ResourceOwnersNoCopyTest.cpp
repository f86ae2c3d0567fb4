/*
 * Asserts at compile time that the classes owning GL objects, counted references or heap memory
 * can be neither copy-constructed nor copy-assigned. A copyable class stops the build instead of
 * failing a run.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "content/AssetAudio.h"
#include "content/AssetFont.h"
#include "content/AssetTexture.h"
#include "content/AssetTextureSampler.h"
#include "content/Conversation.h"
#include "content/Dialogue.h"
#include "content/Scenario.h"
#include "core/Entity.h"
#include "core/EventManager.h"
#include "core/Game.h"
#include "core/Transform.h"
#include "render/Font.h"
#include "render/MeshEntity.h"
#include "render/PerspectiveCamera.h"
#include "render/PointLight.h"
#include "render/QuadMesh.h"
#include "render/RenderSurface.h"
#include "render/Scene.h"
#include "render/Sprite.h"
#include "render/SpriteSheet.h"
#include "render/StandardFrameBuffer.h"
#include "render/Texture.h"
#include "render/TextureSampler.h"
#include "render/TriMesh.h"
#include "render/shader/BlurShader.h"
#include "render/shader/ComponentShaderBase.h"
#include "scenes/SceneSplash.h"
#include "scenes/SceneTarnwick.h"

namespace {

// A copy would give back the same GL objects, counted references or heap
// memory a second time.
template <typename... Owners>
constexpr bool noneCopyable() {
    // The fold joins one check per type with &&, and an empty pack gives true.
    return ((!std::is_copy_constructible_v<Owners> && !std::is_copy_assignable_v<Owners>) && ...);
}

TEST(ResourceOwners, CannotBeCopied) {
    // Meshes, render surfaces, textures, samplers, fonts, frame buffers and shaders.
    static_assert(noneCopyable<MeshInterface, TriMesh, QuadMesh, RenderSurface, Texture, TextureSampler, Font,
                               FrameBufferInterface, StandardFrameBuffer, Shader, ComponentShaderBase, BlurShader>());
    // Scene-graph nodes, cameras, lights, scenes, the game and the event manager.
    static_assert(noneCopyable<Entity, Transform, MeshEntity, Sprite, SpriteSheet, PerspectiveCamera, PointLight,
                               Scene, SceneSplash, SceneTarnwick, Game, vesk::EventManager>());
    // Content assets, conversations and dialogue.
    static_assert(noneCopyable<Scenario, AssetTexture, AssetTextureSampler, AssetAudio, AssetFont, Conversation,
                               Dialogue>());
}

}  // namespace
