#pragma once
// A value between minValue and maxValue set by dragging along the slider;
// the fill rectangle grows to the value and the handle sits at it.
// onValueChanged fires only when the value changes.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class AnchoredRect;

class Slider : public Selectable {
public:
    enum class eDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    SceneEvent<float> onValueChanged;
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    eDirection direction = eDirection::LeftToRight;
    Ref<AnchoredRect> fillRect;
    Ref<AnchoredRect> handleRect;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    bool TakesDrag() const override { return true; }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    void Set(float value, bool notify);
    void ShowValue();
    void SetFromPointer(const Vector2& screen);

    float value_ = 0.f;
};

} // namespace engine
