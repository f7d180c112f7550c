#include "engine/vehicle/SteeringWheelControl.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/PointerEvents.h"
#include "engine/vehicle/DashboardInput.h"

#include <cmath>

namespace engine {

namespace {

// Screen angle of a point round a centre, degrees counter-clockwise (y is up).
float PointerAngle(const Vector2& centre, const Vector2& point) {
    const Vector2 d = point - centre;
    return std::atan2(d.y, d.x) * Math::RAD2DEG;
}

} // namespace

float SteeringWheelControl::Value() const {
    return maxWheelAngle > 0.f ? Math::Clamp(angle_ / maxWheelAngle, -1.f, 1.f) : 0.f;
}

void SteeringWheelControl::SetMirrored(bool mirrored) {
    if (mirrored == mirrored_) return;
    mirrored_ = mirrored;
    // The same spot from the other edge of the screen.
    if (AnchoredRect* rect = GetComponent<AnchoredRect>()) {
        const float minX = rect->anchorMin.x;
        rect->anchorMin.x = 1.f - rect->anchorMax.x;
        rect->anchorMax.x = 1.f - minX;
        rect->pivot.x = 1.f - rect->pivot.x;
        const Vector2 at = rect->AnchoredPosition();
        rect->SetAnchoredPosition({-at.x, at.y});
    }
}

Vector2 SteeringWheelControl::Centre() const {
    // The hub is the pivot the picture turns about (its centre, normally).
    if (const AnchoredRect* rect = GetComponent<AnchoredRect>()) return rect->ScreenPosition();
    const Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

void SteeringWheelControl::BeginDrag(const Vector2& screenPoint) {
    held_ = true;
    lastPointerAngle_ = PointerAngle(Centre(), screenPoint);
}

void SteeringWheelControl::Drag(const Vector2& screenPoint) {
    if (!held_) BeginDrag(screenPoint);
    const Vector2 centre = Centre();
    // Near the hub the angle swings wildly; ignore those moves.
    if (glm::length(screenPoint - centre) < 8.f) return;
    const float now = PointerAngle(centre, screenPoint);
    // Turning the finger clockwise on screen steers right.
    angle_ = Math::Clamp(angle_ - Math::DeltaAngle(lastPointerAngle_, now), -maxWheelAngle, maxWheelAngle);
    lastPointerAngle_ = now;
}

void SteeringWheelControl::EndDrag() {
    held_ = false;
}

void SteeringWheelControl::OnCreate() {
    // A wheel turns about its hub: move the pivot to the middle, keeping
    // the rectangle where the layout put it.
    if (AnchoredRect* rect = GetComponent<AnchoredRect>()) {
        const Vector2 shift = (Vector2(0.5f) - rect->pivot) * rect->sizeDelta;
        if (shift != Vector2(0.f)) {
            rect->pivot = Vector2(0.5f);
            rect->SetAnchoredPosition(rect->AnchoredPosition() + shift);
        }
    }
    HookWidget();
}

void SteeringWheelControl::HookWidget() {
    if (hooked_) return;
    hooked_ = true;
    PointerEvents* events = GetComponent<PointerEvents>();
    if (!events) events = Owner().AddComponent<PointerEvents>();
    events->onPointerDown.AddSceneListener([this](const PointerEventData& e) { BeginDrag(e.position); });
    // The move that starts the drag counts too.
    events->onBeginDrag.AddSceneListener([this](const PointerEventData& e) { Drag(e.position); });
    events->onDrag.AddSceneListener([this](const PointerEventData& e) { Drag(e.position); });
    events->onPointerUp.AddSceneListener([this](const PointerEventData&) { EndDrag(); });
}

void SteeringWheelControl::OnUpdate() {
    if (!held_) angle_ = Math::MoveTowards(angle_, 0.f, returnSpeed * Time::UnscaledDeltaTime());
    // The picture turns with the wheel (the rectangle's rotation is counter-clockwise).
    if (AnchoredRect* rect = GetComponent<AnchoredRect>()) rect->SetLocalRotation(-angle_);
    DashboardInput::wheelSteer = Value();
}

void SteeringWheelControl::OnDisable() {
    held_ = false;
    angle_ = 0.f;
    DashboardInput::wheelSteer = 0.f;
}

} // namespace engine
