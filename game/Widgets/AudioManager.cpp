/*
 * Registers Play by name and hands the id straight to the toolkit.
 */
#include "game/Widgets/AudioManager.h"

#include "engine/audio/SoundToolkit.h"

void AudioManager::OnCreate() {
    RegisterOperation("Play", &AudioManager::Play);
}

void AudioManager::Play(const std::string& id) {
    engine::SoundToolkit::Play(id);
}
