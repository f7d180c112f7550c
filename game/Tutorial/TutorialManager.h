#pragma once
// The first drive's lessons: a traffic light, a bus stop, low fuel, a fuel
// station and a dead end to reverse out of. Zones along the road start the
// steps; each step raises its "shown" event for the scene to show its
// overlay. The steps that ask for an action lift the brake pedal (and, for
// reversing, the gear lever) above the overlay, and pressing the brake
// ends them. Each step runs once a drive.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class DashboardButton;
class SceneObject;
class Scrollbar;
} // namespace engine

class TutorialManager : public engine::Component {
public:
    engine::SceneEvent<> OnTrafficLamp, OnTrafficLampFinish;
    engine::SceneEvent<> OnHalte, OnHalteFinish;
    engine::SceneEvent<> OnBensin;
    engine::SceneEvent<> OnSPBU;
    engine::SceneEvent<> OnDeadEnd, OnDeadEndFinish;

    bool trafficTut = false;
    bool halteTut = false;
    bool bensinTut = false;
    bool spbuTut = false;
    bool mundurTut = false;

    engine::Ref<engine::DashboardButton> brakeBtn; // the HUD's brake pedal
    engine::Ref<engine::Scrollbar> gearScroll;     // the gear lever
    // The overlay; its parent is where the brake pedal and the lever's frame live.
    engine::Ref<engine::SceneObject> tutGO;

    void TrafficLampTutorial();
    void FinishTrafficLampTutorial();
    void HalteTutorial();
    void FinishHalteTutorial();
    void BensinTutorial();
    void SPBUTutorial();
    void MundurTutorial();
    void FinishMundurTutorial();

private:
    // Lifts the brake (and the lever) over the overlay and makes the brake end the step.
    void Begin(bool withGear, void (TutorialManager::*finish)());
    void End(bool withGear);
    void Lift(engine::SceneObject* control, engine::SceneObject* to);
    engine::SceneObject* GearFrame() const;
};
