// The HUD's controls and settings: where the pedals and the steering sit,
// how the player steers, the gear icon, the engine button's picture, the
// dashboard slide, the opacity steps, the pause, and every setting the
// options panel stores.

#include "game/Manager/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundToolkit.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/SteeringWheelControl.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/AdMobController.h"
#include "game/Essentials/LocalizationManager.h"
#include "game/Manager/EasySaveManager.h"

#include <cmath>

using engine::Vector2;

// The three controls' corners and offsets, in the normal layout (pedals at
// the left) and mirrored.
struct UIManager::ControlPlace {
    Vector2 anchor, position;
};
struct UIManager::LayoutRow {
    ControlPlace normal, mirrored;
};

namespace {

using LayoutRow = UIManager::LayoutRow;
using ControlPlace = UIManager::ControlPlace;

const LayoutRow GAS_PLACE{{{0, 0}, {343.f, 186.4f}}, {{1, 0}, {-123.f, 186.4f}}};
const LayoutRow BRAKE_PLACE{{{0, 0}, {123.f, 158.1f}}, {{1, 0}, {-343.f, 158.1f}}};
const LayoutRow DIRECTION_PLACE{{{1, 0}, {-220.f, 227.f}}, {{0, 0}, {220.f, 227.f}}};

void Place(engine::AnchoredRect* rect, const LayoutRow& row, bool mirrored) {
    if (!rect) return;
    const ControlPlace& at = mirrored ? row.mirrored : row.normal;
    rect->SetAnchor(at.anchor);
    rect->SetAnchoredPosition(at.position);
}

void SetToggle(const engine::Ref<engine::Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOn(on);
}

template <std::size_t N> void SwitchOn(const std::array<engine::Ref<engine::Toggle>, N>& toggles, int index) {
    if (index >= 0 && index < static_cast<int>(N)) SetToggle(toggles[static_cast<std::size_t>(index)], true);
}

const engine::Color DRIVE_GREEN(0, 1, 0, 1);
const engine::Color REVERSE_RED(1, 0, 0, 1);

} // namespace

// ---- start-up and the steering method ----

void UIManager::OnStart() {
    // The display's refresh paces the frames (the window presents with
    // vsync), so the 60 fps target needs no call of its own here.
    SwitchOn(highGraphicToggle, EasySaveManager::Quality());
    SetToggle(muteSoundToggle, EasySaveManager::Mute());
    SetToggle(spionToggle, EasySaveManager::Spion());
    SetToggle(notifToggle, EasySaveManager::Notification());
    engine::SoundToolkit::SetMute(EasySaveManager::Mute());
    SwitchOn(languageToggle, LocalizationManager::Localization());
    const bool reverse = EasySaveManager::ReverseControl();
    ToggleLeftRight(reverse);
    SetToggle(positionToggle[0], reverse);
    SetToggle(positionToggle[1], !reverse);
}

void UIManager::RestoreSteerMethod() {
    const int method = EasySaveManager::SteerInput();
    SwitchOn(steerToggle, method);
    SelectSteerMethod(method);
}

void UIManager::SelectSteerMethod(int index) {
    engine::VehicleSettings::useSteeringWheel = index == 1;
    engine::VehicleSettings::useAccelerometer = index == 2;
    EasySaveManager::SetSteerInput(index);
    ShowSteerControls();
}

void UIManager::ShowSteerControls() {
    if (!touchControlsShown_) return;
    // Tilting needs neither: the whole screen is the steering then.
    if (steerButtonsGO)
        steerButtonsGO->SetActive(!engine::VehicleSettings::useSteeringWheel &&
                                  !engine::VehicleSettings::useAccelerometer);
    if (steeringWheel) steeringWheel->Owner().SetActive(engine::VehicleSettings::useSteeringWheel);
}

// ---- the controls' layout ----

void UIManager::FollowSide(std::vector<engine::Ref<engine::AnchoredRect>>& side, std::vector<Placement>& home,
                           const LayoutRow& row, bool mirrored) {
    // Built in the normal layout, next to the control they follow: the
    // first call learns where that is.
    if (home.size() != side.size()) {
        home.clear();
        for (const engine::Ref<engine::AnchoredRect>& rect : side)
            home.push_back(rect ? Placement{rect->anchorMin, rect->AnchoredPosition()} : Placement{});
    }
    // They keep their places beside it rather than being mirrored, so the
    // left signal stays left of the right one.
    const ControlPlace& at = mirrored ? row.mirrored : row.normal;
    for (std::size_t i = 0; i < side.size(); ++i) {
        engine::AnchoredRect* rect = side[i].Get();
        if (!rect) continue;
        const Vector2 offset = home[i].position - row.normal.position;
        rect->SetAnchor({at.anchor.x, home[i].anchor.y});
        rect->SetAnchoredPosition({at.position.x + offset.x, home[i].position.y});
    }
}

void UIManager::ToggleLeftRight(bool isReverse) {
    Place(gasControl.Get(), GAS_PLACE, isReverse);
    Place(brakeControl.Get(), BRAKE_PLACE, isReverse);
    Place(directionControl.Get(), DIRECTION_PLACE, isReverse);
    // The gear lever keeps to the brake, the bus's switches to the steering.
    FollowSide(withPedals, pedalSideHome_, BRAKE_PLACE, isReverse);
    FollowSide(withSteering, steeringSideHome_, DIRECTION_PLACE, isReverse);
    EasySaveManager::SetReverseControl(isReverse);
    OnReverse.Raise(isReverse);
}

// ---- the gear icon, the engine button, the dashboard, the opacity ----

void UIManager::ReverseGearIcon() {
    UIManager* hud = Instance.Get();
    if (!hud || !hud->gear) return;
    const engine::Vector3 scale = hud->gear->LocalScale();
    const engine::Vector3 flipped(scale.x, -scale.y, scale.z);
    hud->gear->SetLocalScale(flipped);
    if (engine::TextLabel* letter = hud->gearText.Get()) {
        if (auto* rect = letter->GetComponent<engine::AnchoredRect>()) rect->SetLocalScale(flipped);
        const bool drive = scale.y < 0.f;
        letter->text = drive ? "D" : "R";
        letter->color = drive ? DRIVE_GREEN : REVERSE_RED;
    }
}

void UIManager::TogglePowerButton() {
    StartRoutine(PowerButtonImage());
}

engine::Routine UIManager::PowerButtonImage() {
    co_await engine::WaitForSeconds(POWER_IMAGE_DELAY);
    const engine::VehicleController* v = BusElementAssistant::Vehicle();
    if (powerBtnImg) powerBtnImg->sprite = v && v->engineRunning ? powerOff : powerOn;
}

void UIManager::ToggleDashboardUI() {
    engine::Animator* anim = dashboardAnim.Get();
    if (!anim) return;
    if (anim->GetFloat(DASHBOARD_SPEED) == -1.f) {
        anim->SetFloat(DASHBOARD_SPEED, 1.f);
        anim->Play(DASHBOARD_STATE, 0, 0.25f);
        if (supirIndicatorGO) supirIndicatorGO->SetActive(true);
    } else {
        anim->SetFloat(DASHBOARD_SPEED, -1.f);
        anim->Play(DASHBOARD_STATE, 0, 0.5f);
        if (supirIndicatorGO) supirIndicatorGO->SetActive(false);
    }
}

void UIManager::ToggleHUDVisibility() {
    if (hudVisibility.empty()) return;
    visibilityIndex = (visibilityIndex + 1) % static_cast<int>(hudVisibility.size());
    if (hudGroup) hudGroup->alpha = hudVisibility[static_cast<std::size_t>(visibilityIndex)];
}

// ---- pause ----

void UIManager::TogglePause(bool b) {
    engine::Time::SetTimeScale(b ? PAUSED_TIME_SCALE : 1.f);
    if (AdMobController* ads = AdMobController::Instance.Get()) {
        if (b)
            ads->ShowBannerAd();
        else
            ads->HideBannerAd();
    }
}

void UIManager::FocusChanged(bool focused) {
    // Coming back changes nothing: the player resumes from the options.
    if (focused) return;
    TogglePause(true);
    if (optionGO) optionGO->SetActive(true);
}

// ---- settings ----

void UIManager::SetQuality(int level, bool b) {
    // A toggle group calls the setter of the toggle going off with false.
    if (!b) return;
    EasySaveManager::SetQuality(level);
    OnQualitySet.Raise(level);
}

void UIManager::SetLowQuality(bool b) {
    SetQuality(0, b);
}

void UIManager::SetMediumQuality(bool b) {
    SetQuality(1, b);
}

void UIManager::SetHighQuality(bool b) {
    SetQuality(2, b);
}

void UIManager::SetMute(bool b) {
    EasySaveManager::SetMute(b);
    engine::SoundToolkit::SetMute(EasySaveManager::Mute());
    OnMute.Raise(b);
    // After the mute: silent when muting, heard when unmuting.
    engine::SoundToolkit::Play(CLICK_SOUND);
}

void UIManager::SetSpion(bool b) {
    EasySaveManager::SetSpion(b);
}

void UIManager::SetNotif(bool b) {
    EasySaveManager::SetNotification(b);
}

void UIManager::SetEnglish(bool b) {
    LocalizationManager::SetEnglish(b);
}

void UIManager::SetIndonesian(bool b) {
    LocalizationManager::SetBahasa(b);
}
