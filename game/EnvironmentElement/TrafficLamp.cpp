/*
 * Counts lightDuration down tick by tick and, once it is used up, flips isRed and brings the
 * lamps, the volume and the next duration into line with it.
 */
#include "game/EnvironmentElement/TrafficLamp.h"

#include "engine/core/SceneObject.h"
#include "engine/render/TextMesh.h"

namespace {

void Show(const std::vector<engine::Ref<engine::SceneObject>>& lamps, std::size_t i, bool on) {
    // The red list sets the loop's length, so a shorter yellow or green list is skipped past its
    // end.
    if (i < lamps.size())
        if (engine::SceneObject* lamp = lamps[i].Get()) lamp->SetActive(on);
}

} // namespace

void TrafficLamp::OnEnable() {
    SetVolume(isRed);
    InvokeRepeating(&TrafficLamp::Tick, TICK, TICK);
}

void TrafficLamp::OnStart() {
    lightDuration = isRed ? redLightDuration : greenLightDuration;
    SetLamps();
    // Replaces only the first phase's time: a red lamp with 3 here turns green after 3 s, then
    // runs its full green.
    if (startCountDown > 0.f) lightDuration = startCountDown;
}

void TrafficLamp::OnDisable() {
    CancelInvoke(&TrafficLamp::Tick);
}

void TrafficLamp::Tick() {
    if (!canCount || !isCountDown) return;
    lightDuration -= TICK;
    // A green of 8 s reads 7 after the first tick; at 2 yellow is still dark, at 1 it lights, and
    // at 0 the phase flips.
    if (lightDuration <= 0.f) {
        isRed = !isRed;
        SetLamps();
        SetVolume(isRed);
        lightDuration = isRed ? redLightDuration : greenLightDuration;
    } else if (lightDuration < YELLOW_BEFORE && !YellowOn()) {
        for (std::size_t i = 0; i < redLights.size(); ++i)
            Show(yellowLights, i, true);
    }
}

bool TrafficLamp::YellowOn() const {
    // The first head stands for all of them, as they are switched together; without it the answer
    // is false and the lighting is merely repeated.
    const engine::SceneObject* first = yellowLights.empty() ? nullptr : yellowLights.front().Get();
    return first && first->ActiveSelf();
}

void TrafficLamp::SetLamps() {
    for (std::size_t i = 0; i < redLights.size(); ++i) {
        Show(redLights, i, isRed);
        Show(greenLights, i, !isRed);
        Show(yellowLights, i, false);
    }
}

void TrafficLamp::SetVolume(bool red) {
    if (engine::SceneObject* volume = lampCollider.Get()) volume->SetActive(red);
    if (engine::TextMesh* label = debugLabel.Get()) label->SetText(red ? RED_TEXT : GREEN_TEXT);
}
