#pragma once
// The driving HUD: one live instance while a drive is on, with the static
// events through which the rest of the drive hears of its settings and of
// the trip result being closed. One source per part of the HUD:
//   UIManager.cpp             the HUD itself: the passenger labels, the speed
//                             and gear read-outs and the gear hint, the
//                             dashboard giving way to the driver's view in
//                             the cabin, the empty screen area and the bus's
//                             buttons;
//   UIManager.Dialogs.cpp     the event dialogs (ticket, toll, empty tank,
//                             traffic removal);
//   UIManager.TripResult.cpp  the trip result screen.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class TextLabel;
class VehicleController;
class UiImage;
} // namespace engine

class UIManager : public engine::Component {
public:
    using TreeEventHandler = engine::Event<>::Handler;
    using QualityEventHandler = engine::Event<int>::Handler;
    using ControlEventHandler = engine::Event<bool>::Handler;
    using MuteEventHandler = engine::Event<bool>::Handler;
    using TerminalEventHandler = engine::Event<>::Handler;

    static inline engine::Ref<UIManager> Instance;

    static inline engine::Event<> OnTreeToggle;
    static inline engine::Event<int> OnQualitySet;
    static inline engine::Event<bool> OnReverse;
    static inline engine::Event<bool> OnMute;
    // The player closed the trip result.
    static inline engine::Event<> OnContinue;

    engine::Ref<engine::TextLabel> passengerLabel;
    engine::Ref<engine::TextLabel> passengerLabel2;
    bool isTouchEmptyArea = false;                     // a finger is down on the empty part of the screen
    engine::Ref<engine::SceneObject> dashboardGO;      // shown in the top view
    engine::Ref<engine::SceneObject> supirIndicatorGO; // shown in the cabin view
    // The bus's speed in whole km/h and its gear ("D1", "N", "R").
    engine::Ref<engine::TextLabel> speedLabel;
    engine::Ref<engine::TextLabel> gearLabel;
    // Shown while the gearbox waits for the bus to stop before it takes the
    // direction the lever asks for, saying why the bus is braking.
    engine::Ref<engine::SceneObject> gearHintGO;
    engine::Ref<engine::TextLabel> gearHintLabel;
    static constexpr const char* REVERSE_HINT = "Braking to a stop for reverse";
    static constexpr const char* DRIVE_HINT = "Braking to a stop for drive";
    // The door button's picture: `doorClose` while the door stands open,
    // `doorOpen` while it is shut. The bus's door switches it.
    engine::Ref<engine::UiImage> doorBtnImg;
    engine::Sprite doorClose, doorOpen;
    // The pedals, the gear lever and the steering buttons: hidden while a
    // gamepad drives, shown again at the next touch.
    std::vector<engine::Ref<engine::SceneObject>> touchControls;

    // Read by the cabin view, which turns only while a finger is down on
    // the empty screen area.
    static bool IsTouch();
    // The empty screen area's press and release.
    void ToggleTouch(bool b);
    // Both labels show the seated passengers; the seats call this each time one is taken.
    void UpdatePassengerLabel();
    // The door button.
    void ToggleBusDoor();
    // The tow button: the bus back at the last checkpoint.
    void TowBus();
    // The camera rig's cabin and top views: the cabin has its own dashboard.
    void ShowCabin();
    void ShowTop();
    // The input system's word on the on-screen controls.
    void ShowTouchControls(bool show);

    void OnCreate() override { Instance = this; }
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void ShowGearHint(const engine::VehicleController& vehicle);

    int shownSpeed_ = -1;
    std::string shownGear_;
    const char* shownHint_ = nullptr;
};
