/*
 * Adds the engine's systems in a fixed sequence, with the config deciding whether input devices,
 * the renderer and the network take part.
 */
#include "content/scenes/GameSystems.h"

#include "content/sounds/SoundBank.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/SoundToolkit.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/net/NetSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/Essentials/GameLayers.h"

namespace content {

void GameSystems::Add(engine::Engine& engine, const GameSystemsConfig& config) {
    auto& input = engine.AddSystem<engine::InputSystem>();
    if (config.openInputDevices) input.OpenDevices();
    engine.AddSystem<engine::PhysicsWorld>();
    GameLayers::Define();
    engine.AddSystem<engine::AudioSystem>(config.audio);
    // The bank and the mute setting both follow the AudioSystem, so that sound is already there
    // when they are applied.
    RegisterSoundBank();
    engine::SoundToolkit::SetMute(config.mute);
    engine.AddSystem<engine::AnimationSystem>();
    // A null device skips the renderer, while the UI system is added either way.
    if (config.device) engine.AddSystem<engine::Renderer>(*config.device);
    engine.AddSystem<engine::UiSystem>();
    if (config.network) engine.AddSystem<engine::NetSystem>();
}

} // namespace content
