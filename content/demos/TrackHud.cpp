/*
 * Each frame this component turns three keys into presses of the on-screen buttons, then writes
 * the read-out and the help line from the bus and the settings. The steering method is not kept
 * here but in VehicleSettings, which the help text, the button group and the wheel all follow.
 * View changes go through the camera rig, with the view to return to remembered on this side. A
 * reference that is not set makes its part do nothing.
 */
#include "content/demos/TrackHud.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextLabel.h"
#include "engine/vehicle/DashboardButton.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSettings.h"

#include <cmath>
#include <cstdio>

namespace content {

using namespace engine;

namespace {

// A key holds an on-screen button the way a finger would.
void Follow(DashboardButton* button, eKey key) {
    if (!button) return;
    // If one frame reports both the press and the release, the button still gets them in that
    // order.
    if (Input::GetKeyDown(key)) button->Press();
    if (Input::GetKeyUp(key)) button->Release();
}

const char* SteerMethodName(int method) {
    switch (method) {
    case 1:
        return "steering wheel";
    case 2:
        return "tilt (Q/E or the pad's stick stand in)";
    default:
        return "left/right buttons";
    }
}

} // namespace

void TrackHud::OnStart() {
    ShowSteerMethod();
}

void TrackHud::CycleView() {
    if (rig) rig->NextView();
}

void TrackHud::ToggleDoorView() {
    if (!rig) return;
    // From view 2 the first call stores 2 and shows the door, and the second goes back to 2. If
    // the door view was reached some other way, the return goes to the view stored last, or 0 at
    // first.
    if (rig->CurrentView() == VehicleCamera::VIEW_DOOR) {
        rig->SwitchView(viewBeforeDoor_);
    } else {
        viewBeforeDoor_ = rig->CurrentView();
        rig->SwitchView(VehicleCamera::VIEW_DOOR);
    }
}

void TrackHud::NextSteerMethod() {
    // The remainder wraps the methods 0, 1, 2 and back to 0, since (2 + 1) % 3 is 0.
    VehicleSettings::SetSteerMethod((VehicleSettings::SteerMethod() + 1) % 3);
    ShowSteerMethod();
}

void TrackHud::TouchEmptyArea(bool down) {
    if (!rig) return;
    rig->isTouchEmptyArea = down;
    if (down) rig->touchId = Input::TouchCount();
}

void TrackHud::ShowSteerMethod() {
    const int method = VehicleSettings::SteerMethod();
    // Method 2 matches neither test, so it hides both the buttons and the wheel.
    if (steerButtonsGroup) steerButtonsGroup->SetActive(method == 0);
    if (steeringWheel) steeringWheel->SetActive(method == 1);
}

void TrackHud::OnUpdate() {
    // Mouse and finger positions are measured against the window, which may
    // have any size (--width, --height) or have been resized.
    if (const Renderer* renderer = Engine::Current().GetSystem<Renderer>()) {
        InputSystem* input = Input::System();
        const GraphicsDevice& device = renderer->Device();
        // The size is passed on only when it differs, so an unchanged window costs two comparisons
        // a frame.
        if (input && (input->ScreenWidth() != device.Width() || input->ScreenHeight() != device.Height()))
            input->SetScreenSize(device.Width(), device.Height());
    }
    Follow(cameraButton.Get(), eKey::C);
    Follow(doorButton.Get(), eKey::O);
    Follow(steerMethodButton.Get(), eKey::M);
    const VehicleController* bus = vehicle.Get();
    if (readout && bus) {
        char text[160];
        // Speed is rounded to the nearest number (49.6 shows 50) while the revs are cut to a whole
        // number. Starting is tested before running, so it wins if both are set.
        std::snprintf(text, sizeof text, "<b>%d</b> km/h   %s   %d rpm%s",
                      static_cast<int>(std::lround(bus->speed)), bus->GearLabel().c_str(),
                      static_cast<int>(bus->engineRPM),
                      bus->engineStarting  ? "   starting..."
                      : bus->engineRunning ? ""
                                           : "   engine off");
        readout->text = text;
    }
    if (help) {
        help->text =
            std::string(
                "W/S or arrows: gas, brake   A/D: steer   Space: handbrake   R: reverse   I: engine   "
                "C: camera   O: door view   M: steering (") +
            SteerMethodName(VehicleSettings::SteerMethod()) + ")";
    }
}

} // namespace content
