#pragma once
// One set of signal heads showing the same phase (the heads of one
// approach). It counts its phase down on a one-second tick, lights the
// yellow lamps beside red or green in the phase's last second, and keeps
// its red-phase volume (`lampCollider`, tagged "TrafficLamp", across the
// stop line) active exactly while the phase is red: that volume is all the
// rest of the game senses of a lamp.
//
// The lamps of one junction are kept in step only by their settings (first
// phase, durations, `startCountDown`); they never talk to each other.
//
//   Red --time up--> Green --time up--> Red, yellow in the last second of each

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class SceneObject;
class TextMesh;
} // namespace engine

class TrafficLamp : public engine::Component {
public:
    static constexpr const char* VOLUME_TAG = "TrafficLamp";
    static constexpr const char* RED_TEXT = "Merah";
    static constexpr const char* GREEN_TEXT = "Hijau";
    static constexpr float TICK = 1.f;          // seconds
    static constexpr float YELLOW_BEFORE = 2.f; // yellow once less than this is left

    engine::Ref<engine::SceneObject> lampCollider; // the red-phase volume
    // One entry per signal head; yellow and green are walked by the red list.
    std::vector<engine::Ref<engine::SceneObject>> redLights;
    std::vector<engine::Ref<engine::SceneObject>> yellowLights;
    std::vector<engine::Ref<engine::SceneObject>> greenLights;
    float redLightDuration = 10.f;  // seconds
    float greenLightDuration = 8.f; // seconds
    float lightDuration = 0.f;      // seconds left of this phase
    float startCountDown = 0.f;     // when above 0, the very first phase's time left
    bool isRed = true;              // the phase now; the scene value is the first phase
    bool isCountDown = true;        // false: the first phase stays for ever
    bool canCount = true;
    engine::Ref<engine::TextMesh> debugLabel; // optional: "Merah" or "Hijau"

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    // Every second while enabled.
    void Tick();

private:
    void SetLamps();
    void SetVolume(bool red);
    bool YellowOn() const;
};
