/*
 * Plays a fuel stop as a chain of phases. OnStart places the bus and gives it an autopilot to the
 * pumps; after that each update checks the current phase's condition and moves on by one phase at
 * most. Step makes every change of phase and restarts the timer, so a wait counts from the start
 * of its own phase.
 */
#include "content/demos/FuelDemoDirector.h"

#include "content/demos/Autopilot.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/services/AdvertCard.h"
#include "engine/services/AdvertService.h"
#include "engine/services/DesktopAdvertService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/AdMobController.h"
#include "game/Essentials/KelvoAdsManager.h"
#include "game/Manager/SPBUManager.h"

namespace content {

// Reads `pump` for the route's end, so whoever adds the director must set it before it starts.
void FuelDemoDirector::OnStart() {
    BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
    if (!bus) return;
    BusElementAssistant::SpawnBus(bus->GetTransform().Position(), bus->GetTransform().Rotation());
    BusElementAssistant::SetFuel(START_FUEL);
    auto* pilot = bus->Owner().AddComponent<Autopilot>();
    pilot->vehicle = bus->vehicle;
    pilot->cruiseSpeed = 30.f;
    pilot->route = {bus->GetTransform().Position(), pump};
    engine::Log::Info("fuel demo: driving to the pumps at frame ", engine::Time::FrameCount());
}

void FuelDemoDirector::Step(ePhase next, const char* what) {
    phase_ = next;
    since_ = 0.f;
    engine::Log::Info("fuel demo: ", what, " at frame ", engine::Time::FrameCount(), " (",
                      engine::Time::GameTime(), " s)");
}

void FuelDemoDirector::OnUpdate() {
    // Unscaled time, so the pauses run at the same pace whatever the time scale is.
    since_ += engine::Time::UnscaledDeltaTime();
    SPBUManager* panel = SPBUManager::_Instance.Get();
    BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
    if (!panel || !bus) return;
    engine::Button* engineButton = SPBUManager::EngineButton();
    switch (phase_) {
    case ePhase::Driving:
        // The panel's warning, not the distance to the pumps, tells that the bus has halted in the
        // right place.
        if (panel->spbuWarning && panel->spbuWarning->ActiveInHierarchy())
            Step(ePhase::AtPump, "halted, warned");
        return;
    case ePhase::AtPump:
        if (since_ < PAUSE || !engineButton) return;
        engineButton->onClick.Invoke();
        Step(ePhase::PanelOpen, "engine off, panel open");
        return;
    case ePhase::PanelOpen:
        if (since_ < PAUSE) return;
        // Takes the slider's own maximum, so no litre count has to be kept in step with the panel.
        if (engine::Slider* slider = panel->amountSlider.Get()) slider->SetValue(slider->maxValue);
        Step(ePhase::SliderSet, "slider at full");
        return;
    case ePhase::SliderSet:
        if (since_ < PAUSE) return;
        if (engine::SceneObject* pay = panel->spbuAmount->FindChild("Pay"))
            if (auto* button = pay->GetComponent<engine::Button>()) button->onClick.Invoke();
        Step(ePhase::Refilling, "paid, refilling");
        return;
    case ePhase::Refilling:
        // Follows the panel's flag instead of a timer, so this phase lasts as long as the filling
        // does.
        if (panel->isRefill) return;
        Step(ePhase::Refilled, "full");
        return;
    case ePhase::Refilled:
        // Twice PAUSE, so the full tank shows for 3 seconds.
        if (since_ < PAUSE * 2.f) return;
        if (KelvoAdsManager* ads = KelvoAdsManager::Instance.Get())
            ads->ShowRewardedAd();
        else if (AdMobController* first = AdMobController::Instance.Get())
            first->ShowRewardedAd();
        Step(ePhase::Advert, "the rewarded advert");
        return;
    case ePhase::Advert: {
        auto* desktop = dynamic_cast<engine::DesktopAdvertService*>(&engine::AdvertService::Get());
        // Null with an advert service other than the desktop one; the director then stays in this
        // phase.
        engine::AdvertCard* card = desktop ? desktop->ShownCard() : nullptr;
        // Closed a moment after its close button came, as a player would.
        if (!card || card->Counting() || since_ < PAUSE * 4.f) return;
        card->Close();
        Step(ePhase::Done, "advert closed");
        return;
    }
    case ePhase::Done:
        return;
    }
}

} // namespace content
