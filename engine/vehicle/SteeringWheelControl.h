#pragma once
// The on-screen steering wheel: a finger drags it round; letting go it
// springs back to the centre. `maxWheelAngle` of wheel rotation is full
// lock. The HUD's left/right layout event mirrors it to the other side of
// the screen through SetMirrored.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SteeringWheelControl : public Component {
public:
    float maxWheelAngle = 180.f; // degrees of the wheel image for full lock
    float returnSpeed = 540.f;   // degrees per second back to centre when released

    float WheelAngle() const { return angle_; }
    // -1..1, positive right.
    float Value() const;
    bool Held() const { return held_; }
    bool Mirrored() const { return mirrored_; }

    // Mirrors the control's horizontal anchors and position.
    void SetMirrored(bool mirrored);

    // Finger input in screen pixels (also called by tests).
    void BeginDrag(const Vector2& screenPoint);
    void Drag(const Vector2& screenPoint);
    void EndDrag();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    Vector2 Centre() const; // the hub on screen
    void HookWidget();

    float angle_ = 0.f;
    float lastPointerAngle_ = 0.f;
    bool held_ = false;
    bool mirrored_ = false;
    bool hooked_ = false;
};

} // namespace engine
