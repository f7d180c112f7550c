#include "engine/vehicle/VehicleCamera.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Fraction of the way to close in dt for a spring of `rate` (1/s): frame
// rate independent, so the arm feels the same at 30 and 60 frames.
float Follow(float rate, float dt) {
    return rate <= 0.f ? 1.f : 1.f - std::exp(-rate * dt);
}

float YawOf(const Vector3& forward) {
    return std::atan2(forward.x, forward.z) * Math::RAD2DEG;
}

Vector3 FromYaw(float degrees) {
    const float r = degrees * Math::DEG2RAD;
    return {std::sin(r), 0.f, std::cos(r)};
}

} // namespace

void VehicleCamera::SwitchView(int view) {
    if (view < 0 || view >= VIEW_COUNT) {
        Log::Warning("VehicleCamera: there is no view " + std::to_string(view));
        return;
    }
    EnterView(view);
}

void VehicleCamera::NextView() {
    int next = view_ + 1;
    if (next == VIEW_SIDE && !cycleIncludesSide) ++next;
    if (next >= VIEW_DOOR) next = VIEW_TOP;
    EnterView(next);
}

void VehicleCamera::EnterView(int view) {
    view_ = view;
    lookYaw_ = lookPitch_ = 0.f;
    dragging_ = false;
    Snap();
    if (view == VIEW_CABIN)
        OnCabinView.Raise();
    else
        OnTopView.Raise();
}

void VehicleCamera::ResetCamera() {
    lookYaw_ = lookPitch_ = 0.f;
    dragging_ = false;
    Snap();
}

Camera* VehicleCamera::GetCamera() const {
    return Owner().GetComponentInChildren<Camera>(true);
}

void VehicleCamera::Look(const Vector2& dragPixels) {
    if (view_ != VIEW_CABIN) return;
    // The picture follows the finger: dragging it left turns the head
    // right, dragging it up looks down.
    lookYaw_ = Math::Clamp(lookYaw_ - dragPixels.x * lookSensitivity, -maxLookYaw, maxLookYaw);
    lookPitch_ = Math::Clamp(lookPitch_ - dragPixels.y * lookSensitivity, -maxLookPitch, maxLookPitch);
}

void VehicleCamera::OnStart() {
    Snap();
}

void VehicleCamera::Snap() {
    placed_ = false;
    if (target) {
        armYaw_ = YawOf(target->GetTransform().Forward());
        orbit_ = 0.f;
    }
}

void VehicleCamera::OnLateUpdate() {
    if (view_ == VIEW_CABIN && isTouchEmptyArea) {
        // The finger the HUD named, else the pointer held down.
        Vector2 delta{0.f};
        bool found = false;
        const int count = Input::TouchCount();
        if (count > 0) {
            const int index = Math::Clamp(touchId - 1, 0, count - 1);
            delta = Input::GetTouch(index).deltaPosition;
            found = true;
        } else if (Input::GetPointerButton(0)) {
            const Vector2 pointer = Input::PointerPosition();
            if (dragging_) delta = pointer - lastDrag_;
            lastDrag_ = pointer;
            dragging_ = true;
            found = true;
        }
        if (found) Look(delta);
        if (count > 0 || !Input::GetPointerButton(0)) dragging_ = false;
    } else {
        dragging_ = false;
    }
    Place(Time::DeltaTime(), !placed_);
    placed_ = true;
}

void VehicleCamera::Place(float dt, bool snap) {
    if (!target) return;
    const Transform& car = target->GetTransform();
    Transform& rig = GetTransform();
    const Vector3 carPosition = car.Position();

    switch (view_) {
    case VIEW_CABIN: {
        const Vector3 eye =
            cabinPoint ? cabinPoint->GetTransform().Position() : car.TransformPoint(cabinOffset);
        const Quaternion head = Math::Euler(cabinPitch - lookPitch_, lookYaw_, 0.f);
        rig.SetPositionAndRotation(eye, car.Rotation() * head);
        position_ = eye;
        return;
    }
    case VIEW_DOOR: {
        const Vector3 wanted = car.TransformPoint(doorCameraOffset);
        const Vector3 look =
            doorPoint ? doorPoint->GetTransform().Position() : car.TransformPoint(doorLookOffset);
        position_ = wanted;
        const Vector3 eye = KeepInSight(look, wanted, dt, snap);
        rig.SetPositionAndRotation(eye, Math::LookRotation(Math::SafeNormalize(look - eye)));
        return;
    }
    case VIEW_SIDE: {
        orbit_ = Math::Repeat(orbit_ + sideOrbitSpeed * dt, 360.f);
        const float yaw = YawOf(car.Forward()) + 70.f + orbit_;
        const Vector3 desired = carPosition + FromYaw(yaw) * sideDistance + Vector3(0.f, sideHeight, 0.f);
        position_ = snap ? desired : Math::Lerp(position_, desired, Follow(chaseStiffness, dt));
        // Low and beside the bus: its rays go from what it looks at, under
        // the tree crowns, rather than down from over the roof through them.
        const Vector3 look = carPosition + Vector3(0.f, 1.2f, 0.f);
        const Vector3 eye = KeepInSight(look, position_, dt, snap);
        rig.SetPositionAndRotation(eye, Math::LookRotation(Math::SafeNormalize(look - eye)));
        return;
    }
    default: {
        // The arm swings behind the direction of travel: when reversing it
        // stays behind the bus's nose rather than flipping round.
        const float carYaw = YawOf(car.Forward());
        armYaw_ = snap ? carYaw : armYaw_ + Math::DeltaAngle(armYaw_, carYaw) * Follow(chaseYawFollow, dt);
        const Vector3 desired =
            carPosition - FromYaw(armYaw_) * chaseDistance + Vector3(0.f, chaseHeight, 0.f);
        position_ = snap ? desired : Math::Lerp(position_, desired, Follow(chaseStiffness, dt));
        const Vector3 look = carPosition + Vector3(0.f, chaseLookHeight, 0.f);
        const Vector3 eye = KeepInSight(carPosition + car.Up() * collisionPivot, position_, dt, snap);
        rig.SetPositionAndRotation(eye, Math::LookRotation(Math::SafeNormalize(look - eye)));
        return;
    }
    }
}

Vector3 VehicleCamera::KeepInSight(const Vector3& pivot, const Vector3& wanted, float dt, bool snap) {
    const Vector3 arm = wanted - pivot;
    const float length = glm::length(arm);
    if (collisionMask == 0 || length < 1e-3f) {
        pulledIn_ = 0.f;
        return wanted;
    }
    const Vector3 direction = arm / length;
    const float clear = ClearDistance(pivot, direction, length);
    // In at once, so nothing is ever seen from inside; out gently.
    const float needed = std::max(0.f, length - clear);
    if (needed >= pulledIn_ || snap)
        pulledIn_ = needed;
    else
        pulledIn_ += (needed - pulledIn_) * Follow(collisionEaseOut, dt);
    const float distance = std::max(std::min(minDistance, length), length - pulledIn_);
    return pivot + direction * distance;
}

float VehicleCamera::ClearDistance(const Vector3& pivot, const Vector3& direction, float length) const {
    // Round the middle ray, four more at the edge of a small sphere: the
    // near plane has a size, and a single ray slips past a corner.
    Vector3 side = glm::cross(Vector3(0.f, 1.f, 0.f), direction);
    if (glm::length(side) < 1e-3f) side = Vector3(1.f, 0.f, 0.f);
    side = glm::normalize(side) * collisionRadius;
    const Vector3 up = glm::cross(direction, side);
    const Vector3 offsets[] = {Vector3(0.f), side, -side, up, -up};
    const float reach = length + collisionRadius;
    float clear = length;
    for (const Vector3& offset : offsets) {
        RayHit hit;
        if (Physics::Raycast(pivot + offset, direction, hit, reach, collisionMask, eTriggerQuery::Ignore))
            clear = std::min(clear, hit.distance - collisionRadius);
    }
    return std::max(0.f, clear);
}

} // namespace engine
