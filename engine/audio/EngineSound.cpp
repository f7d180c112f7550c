#include "engine/audio/EngineSound.h"

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void EngineSound::SetThrottle(float throttle) {
    throttle_ = Math::Clamp01(throttle);
}

float EngineSound::TargetPitch() const {
    const float rpm = std::max(rpm_, idleRpm);
    return std::clamp(rpm / std::max(1.f, clipRpm), minPitch, maxPitch);
}

float EngineSound::TargetVolume() const {
    const float span = std::max(1.f, maxRpm - idleRpm);
    const float load = Math::Clamp01((rpm_ - idleRpm) / span);
    return Math::Clamp01(Math::Lerp(idleVolume, fullVolume, load) + throttleVolume * throttle_);
}

AudioSource* EngineSound::Source() {
    if (!source) source = GetComponent<AudioSource>();
    return source.Get();
}

void EngineSound::OnStart() {
    AudioSource* s = Source();
    if (!s) return;
    s->loop = true;
    s->pitch = TargetPitch();
    s->volume = TargetVolume();
    snapped_ = true;
    if (!s->IsPlaying()) s->Play();
}

void EngineSound::OnUpdate() {
    AudioSource* s = Source();
    if (!s) return;
    if (!snapped_) {
        s->pitch = TargetPitch();
        s->volume = TargetVolume();
        snapped_ = true;
        return;
    }
    // Exponential follow, frame-rate independent, so a gear change glides.
    const float f = 1.f - std::exp(-response * Time::DeltaTime());
    s->pitch += (TargetPitch() - s->pitch) * f;
    s->volume += (TargetVolume() - s->volume) * f;
}

} // namespace engine
