#pragma once
// The engine's sound: a looping audio source whose pitch follows the engine
// speed and whose volume rises with speed and throttle while the engine
// runs. The loop clip is recorded at `clipRpm`; the vehicle code feeds the
// engine's state, rpm and throttle.
//
// Switched off, the loop winds down with the rpm and falls silent (the
// source stops). Cranking, the starter's loop plays instead; when the engine
// catches the starter lets go and the loop fades in from silence.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class EngineSound : public Component {
public:
    enum class eState { Off, Cranking, Running };

    Ref<AudioSource> source;  // the loop; the source on the same object when left empty
    Ref<AudioSource> starter; // the starter motor's loop; without one cranking is silent
    float clipRpm = 800.f;    // engine speed the loop clip was made at
    float idleRpm = 700.f;
    float maxRpm = 2600.f;
    float idleVolume = 0.35f;
    float fullVolume = 0.8f;
    float throttleVolume = 0.2f; // added at full throttle
    float minPitch = 0.5f;
    float maxPitch = 3.5f;
    float response = 10.f; // per second: how quickly the sound follows
    float starterVolume = 0.4f;
    float starterResponse = 25.f; // per second: how quickly the starter comes in and lets go

    void SetState(eState state) { state_ = state; }
    eState State() const { return state_; }
    void SetRpm(float rpm) { rpm_ = rpm; }
    float Rpm() const { return rpm_; }
    void SetThrottle(float throttle);
    float Throttle() const { return throttle_; }

    // Where the loop's pitch and volume are heading for the current state,
    // rpm and throttle. A running engine sounds at least at idle.
    float TargetPitch() const;
    float TargetVolume() const;

    void OnStart() override;
    void OnUpdate() override;

private:
    AudioSource* Source();
    // Moves a source's volume towards `target`, starting it when it must
    // sound and stopping it once it has faded out.
    static void Follow(AudioSource& s, float target, float f);

    eState state_ = eState::Running;
    float rpm_ = 0.f;
    float throttle_ = 0.f;
    bool snapped_ = false;
};

} // namespace engine
