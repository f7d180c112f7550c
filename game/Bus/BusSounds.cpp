/*
 * Mirrors the vehicle's engine into its sound each frame, then uses a latch to give one hiss per
 * braked halt.
 */
#include "game/Bus/BusSounds.h"

#include "engine/audio/EngineSound.h"
#include "engine/audio/SoundToolkit.h"
#include "engine/vehicle/VehicleController.h"

void BusSounds::OnUpdate() {
    engine::VehicleController* v = vehicle.Get();
    if (!v) return;
    if (engine::EngineSound* sound = engineSound.Get()) {
        using State = engine::EngineSound::eState;
        // Running wins if both flags are set.
        sound->SetState(v->engineRunning ? State::Running : v->engineStarting ? State::Cranking : State::Off);
        sound->SetRpm(v->engineRPM);
        sound->SetThrottle(v->throttleCut ? 0.f : v->gasInput);
    }
    // Stays set between the thresholds: braking from 10 to 0.5 hisses once, and creeping at 5
    // afterwards cannot re-arm it.
    if (v->speed >= MOVING_SPEED) moving_ = true;
    if (moving_ && v->speed < HALT_SPEED && v->brakeInput > 0.2f) {
        moving_ = false;
        ++hisses_;
        engine::SoundToolkit::Play(AIR_BRAKE);
    }
}
