/*
 * Pointer events turn the wheel by the change in the pointer's angle about it, and OnUpdate
 * applies that angle or, once released, winds it back to zero. Unscaled time drives both the
 * spring and the frame-rate figure, so they do not follow the game's time scale.
 */
#include "content/demos/UiDemoController.h"

#include "engine/core/Time.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace content {

void UiDemoController::ToggleHUDVisibility() {
    if (hudVisibility.empty() || !hudGroup) return;
    // The index starts at 0, so with the default steps the first call gives 0.5, then 0, then 1
    // again.
    visibilityIndex_ = (visibilityIndex_ + 1) % static_cast<int>(hudVisibility.size());
    hudGroup->alpha = hudVisibility[static_cast<std::size_t>(visibilityIndex_)];
}

float UiDemoController::PointerAngle(const engine::PointerEventData& e) const {
    const engine::Vector2 d = e.position - wheel->ScreenPosition();
    return std::atan2(d.y, d.x) * engine::Math::RAD2DEG;
}

void UiDemoController::WheelDown(const engine::PointerEventData& e) {
    if (!wheel) return;
    wheelHeld_ = true;
    // Remembering where the wheel was gripped keeps it from jumping to the finger on the first
    // drag.
    lastPointerAngle_ = PointerAngle(e);
}

void UiDemoController::WheelDrag(const engine::PointerEventData& e) {
    if (!wheel || !wheelHeld_) return;
    const float angle = PointerAngle(e);
    // DeltaAngle takes the short way round: from 170 to -170 degrees is +20, not -340. The sum
    // stops at half a turn either way.
    wheelAngle_ = std::clamp(wheelAngle_ + engine::Math::DeltaAngle(lastPointerAngle_, angle), -180.f, 180.f);
    lastPointerAngle_ = angle;
}

void UiDemoController::WheelUp(const engine::PointerEventData&) {
    wheelHeld_ = false;
}

void UiDemoController::CycleSprite(engine::UiImage& image, const std::vector<engine::Sprite>& sprites,
                                   int& index) {
    if (sprites.empty()) return;
    index = (index + 1) % static_cast<int>(sprites.size());
    image.sprite = sprites[static_cast<std::size_t>(index)];
}

void UiDemoController::OnUpdate() {
    const float dt = engine::Time::UnscaledDeltaTime();
    if (dt > 0) {
        const float fps = 1.f / dt;
        // The first frame sets the value outright; later ones move it a tenth of the way, so 60
        // followed by a frame at 30 gives 57.
        smoothedFps_ = smoothedFps_ == 0.f ? fps : smoothedFps_ + (fps - smoothedFps_) * 0.1f;
        if (fpsLabel)
            fpsLabel->text = engine::NumberFormat::Format(static_cast<double>(smoothedFps_), "F2") + " FPS";
    }
    if (wheel) {
        // At 540 degrees a second a full 180 unwinds in a third of a second.
        if (!wheelHeld_) wheelAngle_ = engine::Math::MoveTowards(wheelAngle_, 0.f, 540.f * dt);
        wheel->SetLocalRotation(wheelAngle_);
    }
}

} // namespace content
