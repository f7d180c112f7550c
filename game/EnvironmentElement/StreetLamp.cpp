/*
 * Switches one light object from sky and weather events that carry no value, so each handler reads
 * the current state afresh.
 */
#include "game/EnvironmentElement/StreetLamp.h"

#include "engine/core/SceneObject.h"
#include "game/Manager/SkyManager.h"
#include "game/Manager/WeatherManager.h"

void StreetLamp::OnEnable() {
    SkyManager::OnAlmost.Subscribe(this, &StreetLamp::ToggleLight);
    SkyManager::OnNight.Subscribe(this, &StreetLamp::SetLight);
    SkyManager::OnDay.Subscribe(this, &StreetLamp::SetLight);
    WeatherManager::OnRaining.Subscribe(this, &StreetLamp::SetLight);
    WeatherManager::OnSunny.Subscribe(this, &StreetLamp::SetLight);
    // Rain alone waits for the next weather event.
    Switch(SkyManager::TimeState() == eDAY_STATE::NIGHT);
}

// Mirrors OnEnable pair by pair; a subscription added there must be removed here too, or a
// disabled lamp would still be switched.
void StreetLamp::OnDisable() {
    SkyManager::OnAlmost.Unsubscribe(this, &StreetLamp::ToggleLight);
    SkyManager::OnNight.Unsubscribe(this, &StreetLamp::SetLight);
    SkyManager::OnDay.Unsubscribe(this, &StreetLamp::SetLight);
    WeatherManager::OnRaining.Unsubscribe(this, &StreetLamp::SetLight);
    WeatherManager::OnSunny.Unsubscribe(this, &StreetLamp::SetLight);
}

void StreetLamp::ToggleLight() {
    // The reverse of SetLight's night test, because this event comes before the state changes:
    // late in a dusk it is not yet NIGHT, so the lamp goes on; at dawn it still is, so it goes
    // off.
    Switch(SkyManager::TimeState() != eDAY_STATE::NIGHT);
}

void StreetLamp::SetLight() {
    Switch(SkyManager::TimeState() == eDAY_STATE::NIGHT || WeatherManager::IsRaining);
}

void StreetLamp::Switch(bool on) {
    if (engine::SceneObject* light = lamp.Get()) light->SetActive(on);
}
