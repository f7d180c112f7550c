#include "engine/vehicle/VehicleCamera.h"

#include "engine/core/Log.h"

namespace engine {

void VehicleCamera::SwitchView(int view) {
    if (view < 0 || view >= VIEW_COUNT) return;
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
    if (view == VIEW_CABIN) OnCabinView.Raise();
    if (view == VIEW_TOP) OnTopView.Raise();
}

void VehicleCamera::ResetCamera() { lookYaw_ = lookPitch_ = 0.f; }
Camera* VehicleCamera::GetCamera() const { return nullptr; }
void VehicleCamera::Look(const Vector2&) {}
void VehicleCamera::OnStart() {}
void VehicleCamera::OnLateUpdate() {}
void VehicleCamera::Snap() {}
void VehicleCamera::Place(float, bool) {}

} // namespace engine
