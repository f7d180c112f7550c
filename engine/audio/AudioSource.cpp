/*
 * Forwards playback calls to the current AudioSystem, which owns the voices; the source keeps only
 * a voice id. With no system, the calls do nothing and the queries answer false.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::~AudioSource() {
    // A zero id means no voice is held, so the system need not be looked up. Otherwise the voice
    // is released while this object still exists.
    if (voice_ == 0) return;
    if (AudioSystem* system = AudioSystem::Current()) system->SourceStop(*this);
}

void AudioSource::Play() {
    if (AudioSystem* system = AudioSystem::Current()) system->SourcePlay(*this);
}

void AudioSource::Stop() {
    if (AudioSystem* system = AudioSystem::Current()) system->SourceStop(*this);
}

void AudioSource::Pause() {
    if (AudioSystem* system = AudioSystem::Current()) system->SourcePause(*this, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* system = AudioSystem::Current()) system->SourcePause(*this, false);
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* system = AudioSystem::Current();
    return system && system->SourcePlaying(*this);
}

bool AudioSource::IsPaused() const {
    const AudioSystem* system = AudioSystem::Current();
    return system && system->SourcePaused(*this);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

// A hidden speaker falls silent; showing it again does not resume the old
// sound (only playOnEnable starts one).
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace engine
