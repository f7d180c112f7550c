#pragma once
// What the UI demo does while it runs: the frame-rate read-out, the
// steering wheel that follows a finger and springs back, the HUD's opacity
// steps, the door and engine buttons' pictures.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

#include <vector>

namespace engine {
class AnchoredRect;
class OpacityGroup;
class TextLabel;
class UiImage;
struct PointerEventData;
} // namespace engine

namespace content {

class UiDemoController : public engine::Component {
public:
    engine::Ref<engine::TextLabel> fpsLabel;
    engine::Ref<engine::AnchoredRect> wheel;
    engine::Ref<engine::OpacityGroup> hudGroup;
    std::vector<float> hudVisibility{1.f, 0.5f, 0.f};

    void ToggleHUDVisibility();
    void WheelDown(const engine::PointerEventData& e);
    void WheelDrag(const engine::PointerEventData& e);
    void WheelUp(const engine::PointerEventData& e);
    // Shows the next of `sprites` on `image` (the door and engine buttons).
    static void CycleSprite(engine::UiImage& image, const std::vector<engine::Sprite>& sprites, int& index);

    void OnUpdate() override;

private:
    float PointerAngle(const engine::PointerEventData& e) const;

    int visibilityIndex_ = 0;
    bool wheelHeld_ = false;
    float wheelAngle_ = 0.f;
    float lastPointerAngle_ = 0.f;
    float smoothedFps_ = 0.f;
};

} // namespace content
