#pragma once
// A handle sliding in a track: value 0..1, the handle taking `size` of the
// track. With numberOfSteps above 1 the value snaps to that many evenly
// spaced positions (the gear lever: D, N, R). onValueChanged fires only
// when the value changes.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class AnchoredRect;

class Scrollbar : public Selectable {
public:
    enum class eDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    SceneEvent<float> onValueChanged;
    eDirection direction = eDirection::LeftToRight;
    float size = 0.2f;
    int numberOfSteps = 0;
    Ref<AnchoredRect> handleRect;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    bool TakesDrag() const override { return true; }
    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    void Set(float value, bool notify);
    void ShowValue();
    // Value for a pointer, keeping the spot of the handle that was grabbed.
    float ValueAt(const Vector2& screen, float grabOffset) const;
    float PointerFraction(const Vector2& screen, bool& ok) const;

    float value_ = 0.f;
    float grabOffset_ = 0.f;
};

} // namespace engine
