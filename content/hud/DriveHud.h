#pragma once
// The first driving HUD's own behaviour: the speed and gear read-outs, the
// camera button cycling the views, the door button, and the dashboard
// panel giving way to the driver's own view in the cabin.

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

class DriveHud : public engine::Component {
public:
    engine::Ref<engine::VehicleController> vehicle;
    engine::Ref<engine::VehicleCamera> rig;
    engine::Ref<engine::TextLabel> speedLabel;
    engine::Ref<engine::TextLabel> gearLabel;
    engine::Ref<engine::DashboardButton> cameraButton;
    engine::Ref<engine::DashboardButton> doorButton;
    engine::Ref<engine::SceneObject> dashboardGO;      // shown in the top view
    engine::Ref<engine::SceneObject> supirIndicatorGO; // shown in the cabin view


    void CycleView();
    void ToggleDoor();
    void ShowCabin();
    void ShowTop();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    int shownSpeed_ = -1;
    std::string shownGear_;
};

} // namespace content
