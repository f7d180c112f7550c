#include "engine/audio/EngineSound.h"

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// About -60 dB: below this a fading source is stopped rather than mixed.
constexpr float SILENT = 0.001f;

} // namespace

void EngineSound::SetThrottle(float throttle) {
    throttle_ = Math::Clamp01(throttle);
}

float EngineSound::TargetPitch() const {
    // Off or cranking, the pitch follows the crankshaft down or up; running,
    // the governor holds at least idle.
    const float rpm = state_ == eState::Running ? std::max(rpm_, idleRpm) : rpm_;
    return std::clamp(rpm / std::max(1.f, clipRpm), minPitch, maxPitch);
}

float EngineSound::TargetVolume() const {
    if (state_ != eState::Running) return 0.f;
    const float span = std::max(1.f, maxRpm - idleRpm);
    const float load = Math::Clamp01((rpm_ - idleRpm) / span);
    return Math::Clamp01(Math::Lerp(idleVolume, fullVolume, load) + throttleVolume * throttle_);
}

AudioSource* EngineSound::Source() {
    if (!source) source = GetComponent<AudioSource>();
    return source.Get();
}

void EngineSound::Follow(AudioSource& s, float target, float f) {
    if (target > 0.f && !s.IsPlaying() && !s.IsPaused()) {
        s.volume = 0.f; // comes in from silence, never with a jump
        s.Play();
    }
    s.volume += (target - s.volume) * f;
    if (target <= 0.f && s.volume < SILENT) {
        s.volume = 0.f;
        if (s.IsPlaying() || s.IsPaused()) s.Stop();
    }
}

void EngineSound::OnStart() {
    if (AudioSource* s = Source()) s->loop = true;
    if (AudioSource* s = starter.Get()) s->loop = true;
}

void EngineSound::OnUpdate() {
    AudioSource* s = Source();
    AudioSource* crank = starter.Get();
    if (!snapped_) {
        // The first frame takes the state as it is: a scene that starts
        // with its engine running starts with its sound at full level.
        snapped_ = true;
        if (s) {
            s->pitch = TargetPitch();
            s->volume = TargetVolume();
            if (s->volume > 0.f && !s->IsPlaying()) s->Play();
            if (s->volume <= 0.f) s->Stop();
        }
        if (crank) {
            crank->volume = state_ == eState::Cranking ? starterVolume : 0.f;
            if (crank->volume > 0.f)
                crank->Play();
            else
                crank->Stop();
        }
        return;
    }
    // Exponential follow, frame-rate independent, so a gear change glides.
    const float dt = Time::DeltaTime();
    if (s) {
        const float f = 1.f - std::exp(-response * dt);
        s->pitch += (TargetPitch() - s->pitch) * f;
        Follow(*s, TargetVolume(), f);
    }
    if (crank) {
        const float f = 1.f - std::exp(-starterResponse * dt);
        Follow(*crank, state_ == eState::Cranking ? starterVolume : 0.f, f);
    }
}

} // namespace engine
