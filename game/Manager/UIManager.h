#pragma once
// The driving HUD: one live instance while a drive is on, with the static
// events through which the rest of the drive hears of its settings and of
// the trip result being closed. One source per part of the HUD:
//   UIManager.cpp             the HUD itself: the passenger labels, the speed
//                             and gear read-outs and the gear hint, the
//                             dashboard giving way to the driver's view in
//                             the cabin, the empty screen area and the bus's
//                             buttons;
//   UIManager.Settings.cpp    the controls' layout, the steering method, the
//                             gear icon, the engine button, the dashboard
//                             slide, the opacity steps, the pause and every
//                             stored setting with its start-up restore;
//   UIManager.Dialogs.cpp     the event dialogs (ticket, toll, empty tank,
//                             traffic removal);
//   UIManager.TripResult.cpp  the trip result screen.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class AnchoredRect;
class Animator;
class Button;
class OpacityGroup;
class SceneObject;
class SteeringWheelControl;
class TextLabel;
class Toggle;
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

    static constexpr float PAUSED_TIME_SCALE = 0.01f; // physics and timers crawl, never stop
    static constexpr float POWER_IMAGE_DELAY = 1.5f;  // game seconds for the engine to change state
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr const char* DASHBOARD_STATE = "DashboardUI";
    static constexpr const char* DASHBOARD_SPEED = "FloatMultiplier";
    static constexpr const char* CLICK_SOUND = "Button_OK";
    // Emergency fuel: a share of the tank, priced at the station plus a surcharge.
    static constexpr float EMPTY_FUEL_SHARE = 0.15f;
    static constexpr float EMPTY_FUEL_SURCHARGE = 0.2f;

    static inline engine::Ref<UIManager> Instance;

    static inline engine::Event<> OnTreeToggle;
    static inline engine::Event<int> OnQualitySet;
    static inline engine::Event<bool> OnReverse;
    static inline engine::Event<bool> OnMute;
    // The player closed the trip result.
    static inline engine::Event<> OnContinue;

    engine::Ref<engine::TextLabel> passengerLabel;
    engine::Ref<engine::TextLabel> passengerLabel2;
    bool isTouchEmptyArea = false; // a finger is down on the empty part of the screen
    // The gear icon: a positive vertical scale is drive, a negative one
    // reverse; its letter "D" or "R".
    engine::Ref<engine::AnchoredRect> gear;
    engine::Ref<engine::TextLabel> gearText;

    // ---- the trip result ----
    engine::Ref<engine::TextLabel> passengerResult, passengerBonusResult, bimbaroResult, bimbaroBonusResult,
        distanceResult, distanceBonusResult, subTotalLabel, dendaResult, totalLabel;
    engine::Ref<engine::SceneObject> resultGO;
    engine::Ref<engine::Button> resultIklan; // doubles the total for an advert, once

    // ---- panels ----
    engine::Ref<engine::SceneObject> tilangGO;
    engine::Ref<engine::SceneObject> dashboardGO;      // shown in the top view
    engine::Ref<engine::SceneObject> supirIndicatorGO; // shown in the cabin view
    engine::Ref<engine::SceneObject> optionGO;         // the options panel, also the pause screen

    // ---- the dialogs ----
    engine::Ref<engine::Button> tilangAds;
    engine::Ref<engine::TextLabel> tilangLabel;
    engine::Ref<engine::Button> tollAds;
    engine::Ref<engine::TextLabel> tollLabel;
    engine::Ref<engine::SceneObject> tollPaymentGo;
    int emptyFuelPrice = 0;
    engine::Ref<engine::SceneObject> emptyFuelGo;
    engine::Ref<engine::TextLabel> emptyFuelPriceLabel;
    engine::Ref<engine::Button> emptyFuelAdBtn;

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
    // The engine button's picture: `powerOff` while the engine runs.
    engine::Ref<engine::UiImage> powerBtnImg;
    engine::Sprite powerOff, powerOn;
    // Slides the dashboard: one clip whose playback speed is "FloatMultiplier".
    engine::Ref<engine::Animator> dashboardAnim;
    engine::Ref<engine::OpacityGroup> hudGroup;
    std::vector<float> hudVisibility{1.f, 0.5f, 0.f};
    int visibilityIndex = 0;
    engine::Ref<engine::Button> aiRemovalAd;
    engine::Ref<engine::TextLabel> aiRemovalText;

    // ---- the options ----
    std::array<engine::Ref<engine::Toggle>, 3> highGraphicToggle; // by quality 0 low, 1 medium, 2 high
    std::array<engine::Ref<engine::Toggle>, 3> steerToggle;       // by steering method
    std::array<engine::Ref<engine::Toggle>, 2> languageToggle;    // 0 English, 1 Indonesian
    // Entry 0 on: the mirrored layout (pedals right); entry 1 on: the normal one.
    std::array<engine::Ref<engine::Toggle>, 2> positionToggle;
    engine::Ref<engine::Toggle> muteSoundToggle, spionToggle, notifToggle;

    // ---- the controls' places ----
    engine::Ref<engine::AnchoredRect> directionControl, gasControl, brakeControl;
    // Built in the normal layout beside the brake or the steering, and
    // moved with it: the gear lever, the bus's switches.
    std::vector<engine::Ref<engine::AnchoredRect>> withPedals, withSteering;
    // Inside `directionControl`: the left/right buttons and the wheel, one
    // of them shown by the steering method (neither for tilt).
    engine::Ref<engine::SceneObject> steerButtonsGO;
    engine::Ref<engine::SteeringWheelControl> steeringWheel;

    int total = 0; // the trip total on the result panel

    // A control's corner of the screen and its offset from it, in the
    // normal layout and mirrored.
    struct ControlPlace;
    struct LayoutRow;

    // The bus's speed in whole km/h and its gear ("D1", "N", "R").
    engine::Ref<engine::TextLabel> speedLabel;
    engine::Ref<engine::TextLabel> gearLabel;
    // The pedals, the gear lever and the steering controls: hidden while a
    // gamepad drives, shown again at the next touch.
    std::vector<engine::Ref<engine::SceneObject>> touchControls;

    // Read by the cabin view, which turns only while a finger is down on
    // the empty screen area.
    static bool IsTouch();
    // The empty screen area's press and release.
    void ToggleTouch(bool b);
    // Both labels show the seated passengers; the seats call this each time one is taken.
    void UpdatePassengerLabel();
    // Flips the gear icon; the gear lever calls it on each change.
    static void ReverseGearIcon();
    // The bus's buttons.
    void ToggleBusDoor();
    void ToggleWiper();
    void ToggleTree();
    void TogglePowerButton();
    void ToggleDashboardUI();
    void ToggleHUDVisibility();
    // Shows a hidden panel, hides a shown one.
    void TogglePanel(engine::SceneObject* panel);
    void TogglePause(bool b);
    // The tow button: the bus back at the last checkpoint.
    void TowBus();
    // The camera rig's cabin and top views: the cabin has its own dashboard.
    void ShowCabin();
    void ShowTop();
    // The input system's word on the on-screen controls.
    void ShowTouchControls(bool show);

    // ---- settings ----
    void SelectSteerMethod(int index);
    void ToggleLeftRight(bool isReverse);
    void SetLowQuality(bool b);
    void SetMediumQuality(bool b);
    void SetHighQuality(bool b);
    void SetMute(bool b);
    void SetSpion(bool b);
    void SetNotif(bool b);
    // The language toggles: switching one on switches every shown text.
    void SetEnglish(bool b);
    void SetIndonesian(bool b);
    // The window's focus: losing it pauses and opens the options.
    void FocusChanged(bool focused);

    // ---- the dialogs ----
    void ShowTilang();
    void BayarTilang();
    void HideTilang();
    void ShowTollPayment();
    void BayarToll();
    void HideTollPayment();
    void ShowEmptyFuel();
    void BuyEmptyFuel();
    void HideEmptyFuel();
    void ShowAIRemoval(const std::string& text);
    void HideAIRemoval(const std::string& text);
    // The dialogs' advert buttons.
    void ShowRewardedAd();

    // ---- the trip result ----
    void ShowResult();
    void DoubleResult();
    void CloseResult();

    void OnCreate() override { Instance = this; }
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    // The stored steering method, into its toggle and the vehicle's settings.
    void RestoreSteerMethod();
    void SetQuality(int level, bool b);
    void ShowSteerControls();
    void ShowGearHint(const engine::VehicleController& vehicle);
    struct Placement {
        engine::Vector2 anchor, position;
    };
    void FollowSide(std::vector<engine::Ref<engine::AnchoredRect>>& side, std::vector<Placement>& home,
                    const LayoutRow& row, bool mirrored);
    engine::Routine PowerButtonImage();
    engine::Routine EndTilangAtEndOfFrame();

    std::vector<Placement> pedalSideHome_, steeringSideHome_;
    int shownSpeed_ = -1;
    std::string shownGear_;
    bool touchControlsShown_ = true;
    const char* shownHint_ = nullptr;
};
