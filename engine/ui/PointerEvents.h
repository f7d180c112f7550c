#pragma once
// Press, release and drag of any UI object, as scene-wired events: the
// empty screen area that lets the cabin camera look around, the pedals the
// dashboard holds down. Several fingers may hold it at once; `Pressed`
// stays true until the last one lets go.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class PointerEvents : public Component, public PointerHandler {
public:
    SceneEvent<const PointerEventData&> onPointerDown;
    SceneEvent<const PointerEventData&> onPointerUp;
    SceneEvent<const PointerEventData&> onClick;
    SceneEvent<const PointerEventData&> onBeginDrag;
    SceneEvent<const PointerEventData&> onDrag;
    SceneEvent<const PointerEventData&> onEndDrag;
    // False: drags go to the next widget above that takes them (a list).
    bool receiveDrag = true;

    bool Pressed() const { return pressCount_ > 0; }
    int PressCount() const { return pressCount_; }

    bool TakesPress() const override { return true; }
    bool TakesDrag() const override { return receiveDrag; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnDisable() override;

private:
    int pressCount_ = 0;
};

} // namespace engine
