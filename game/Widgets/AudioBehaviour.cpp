/*
 * Sets the source's volume from the saved mute setting at start, and from OnMute events while the
 * component is enabled.
 */
#include "game/Widgets/AudioBehaviour.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/UIManager.h"

void AudioBehaviour::OnCreate() {
    audioSource = GetComponent<engine::AudioSource>();
}

void AudioBehaviour::OnStart() {
    Mute(EasySaveManager::Mute());
}

void AudioBehaviour::OnEnable() {
    UIManager::OnMute.Subscribe(this, &AudioBehaviour::Mute);
}

void AudioBehaviour::OnDisable() {
    UIManager::OnMute.Unsubscribe(this, &AudioBehaviour::Mute);
}

void AudioBehaviour::Mute(bool b) {
    // Unmuting gives full volume, not the level the source had before.
    if (engine::AudioSource* source = audioSource.Get()) source->volume = b ? 0.f : 1.f;
}
