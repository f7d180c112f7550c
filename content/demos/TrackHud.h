#pragma once
// The test track's own bits of HUD: the speed and gear read-out, the keys
// that press the on-screen buttons, the steering method switch and the
// empty screen area that lets the cabin view look round.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class DashboardButton;
class SceneObject;
class TextLabel;
class VehicleCamera;
class VehicleController;
} // namespace engine

namespace content {

class TrackHud : public engine::Component {
public:
    engine::Ref<engine::VehicleController> vehicle;
    engine::Ref<engine::VehicleCamera> rig;
    engine::Ref<engine::TextLabel> readout;
    engine::Ref<engine::TextLabel> help;
    engine::Ref<engine::DashboardButton> cameraButton;
    engine::Ref<engine::DashboardButton> doorButton;
    engine::Ref<engine::DashboardButton> engineButton;
    engine::Ref<engine::DashboardButton> steerMethodButton;
    engine::Ref<engine::SceneObject> steerButtonsGroup;
    engine::Ref<engine::SceneObject> steeringWheel;

    // Button reactions, wired by the scene.
    void CycleView();
    void ToggleDoorView();
    void NextSteerMethod();
    void TouchEmptyArea(bool down);

    void OnStart() override;
    void OnUpdate() override;

private:
    void ShowSteerMethod();
    int viewBeforeDoor_ = 0;
};

} // namespace content
