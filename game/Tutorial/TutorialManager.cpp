/*
 * Three of the steps wait for the brake pedal: Begin draws it above the overlay and hooks the
 * step's own Finish method to its click. That Finish method then sets the step's flag, has End put
 * the controls back and raises the finish event. The fuel and station steps wait for nothing, so
 * they set their flag as they start. A flag once set makes a later start return at once.
 */
#include "game/Tutorial/TutorialManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Scrollbar.h"
#include "engine/vehicle/DashboardButton.h"

void TutorialManager::TrafficLampTutorial() {
    if (trafficTut) return;
    Begin(false, &TutorialManager::FinishTrafficLampTutorial);
    OnTrafficLamp.Invoke();
}

void TutorialManager::FinishTrafficLampTutorial() {
    trafficTut = true;
    End(false);
    OnTrafficLampFinish.Invoke();
}

void TutorialManager::HalteTutorial() {
    // The flag is set only at the finish, so a second start before the brake is pressed raises
    // OnHalte again.
    if (halteTut) return;
    Begin(false, &TutorialManager::FinishHalteTutorial);
    OnHalte.Invoke();
    engine::Log::Info("Halte Tutorial");
}

void TutorialManager::FinishHalteTutorial() {
    halteTut = true;
    End(false);
    OnHalteFinish.Invoke();
}

void TutorialManager::BensinTutorial() {
    if (bensinTut) return;
    bensinTut = true;
    OnBensin.Invoke();
}

void TutorialManager::SPBUTutorial() {
    if (spbuTut) return;
    spbuTut = true;
    OnSPBU.Invoke();
}

void TutorialManager::MundurTutorial() {
    if (mundurTut) return;
    // The gear frame is lifted here, so the finish has to pass true to End as well, or the frame
    // would stay above the overlay.
    Begin(true, &TutorialManager::FinishMundurTutorial);
    OnDeadEnd.Invoke();
}

void TutorialManager::FinishMundurTutorial() {
    mundurTut = true;
    End(true);
    OnDeadEndFinish.Invoke();
}

void TutorialManager::Begin(bool withGear, void (TutorialManager::*finish)()) {
    engine::SceneObject* overlay = tutGO.Get();
    engine::DashboardButton* brake = brakeBtn.Get();
    if (brake) {
        Lift(&brake->Owner(), overlay);
        // A step started twice before it ends still ends with one press.
        brake->onClick.RemoveListener(this, finish);
        brake->onClick.AddListener(this, finish);
    }
    if (withGear) Lift(GearFrame(), overlay);
}

void TutorialManager::End(bool withGear) {
    engine::SceneObject* overlay = tutGO.Get();
    // Without an overlay there is no home to return to; Lift then gets null and leaves the
    // controls where they are.
    engine::SceneObject* home = overlay ? overlay->Parent() : nullptr;
    if (engine::DashboardButton* brake = brakeBtn.Get()) {
        brake->onClick.RemoveAllListeners();
        Lift(&brake->Owner(), home);
    }
    if (withGear) Lift(GearFrame(), home);
}

void TutorialManager::Lift(engine::SceneObject* control, engine::SceneObject* to) {
    // Where it stands on screen stays: only what it is drawn above changes.
    if (control && to) control->SetParent(to, true);
}

engine::SceneObject* TutorialManager::GearFrame() const {
    // The lever's parent is what moves, so the whole frame comes along; with no lever the result
    // is null, which Lift ignores.
    const engine::Scrollbar* lever = gearScroll.Get();
    return lever ? lever->Owner().Parent() : nullptr;
}
