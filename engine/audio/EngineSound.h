#pragma once
// The running engine's sound: a looping audio source whose pitch follows the
// engine speed and whose volume rises with speed and throttle. The loop clip
// is recorded at `clipRpm`; the vehicle code feeds rpm and throttle.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class EngineSound : public Component {
public:
    Ref<AudioSource> source; // the source on the same object when left empty
    float clipRpm = 800.f;   // engine speed the loop clip was made at
    float idleRpm = 700.f;
    float maxRpm = 2600.f;
    float idleVolume = 0.35f;
    float fullVolume = 0.8f;
    float throttleVolume = 0.2f; // added at full throttle
    float minPitch = 0.5f;
    float maxPitch = 3.5f;
    float response = 10.f; // per second: how quickly the sound follows

    void SetRpm(float rpm) { rpm_ = rpm; }
    float Rpm() const { return rpm_; }
    void SetThrottle(float throttle);
    float Throttle() const { return throttle_; }

    // Where pitch and volume are heading for the current rpm and throttle.
    float TargetPitch() const;
    float TargetVolume() const;

    void OnStart() override;
    void OnUpdate() override;

private:
    AudioSource* Source();

    float rpm_ = 0.f;
    float throttle_ = 0.f;
    bool snapped_ = false;
};

} // namespace engine
