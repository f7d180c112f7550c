#pragma once
// The driving camera rig: numbered views around a target vehicle.
//   0 chase (the "top" view): behind and above, on a damped spring arm
//   1 cabin: the driver's seat; drag on the empty screen area to look round
//   2 side: outside, low and to the side, turning slowly round the vehicle
//   3 door: outside by the passenger door (left side, the kerb side on
//     Indonesian roads) looking at it
// The camera button cycles the views the player may choose (not the door
// view). The rig lives on its own object with a Camera on a child.
//
// The outside views keep the camera out of what stands between it and the
// bus: rays from a point on the bus (over the roof for the chase view, what
// the side and door views look at for them) to where the camera wants to be, one
// down the middle and four round it (the size of the camera's near plane
// and a little more), against `collisionMask`. When something is in the
// way the camera comes in in front of it at once, and it goes back out
// slowly once the way is clear, so that passing a tree does not make the
// picture pump.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class VehicleController;

class VehicleCamera : public Component {
public:
    static constexpr int VIEW_TOP = 0;
    static constexpr int VIEW_CABIN = 1;
    static constexpr int VIEW_SIDE = 2;
    static constexpr int VIEW_DOOR = 3;
    static constexpr int VIEW_COUNT = 4;

    // Raised when the cabin view is entered, and when any view outside the
    // bus is (chase, side, door): what the HUD and the bus show depends on
    // whether the player sits in the cab, not on the way the view was reached.
    static inline Event<> OnCabinView;
    static inline Event<> OnTopView;

    Ref<VehicleController> target;
    // Optional points on the vehicle; without them the offsets below
    // (local to the vehicle) are used.
    Ref<SceneObject> cabinPoint;
    Ref<SceneObject> doorPoint;

    // Set by the HUD: a finger is down on the empty screen area, and which.
    bool isTouchEmptyArea = false;
    int touchId = 0;

    // Chase view.
    float chaseDistance = 16.f;
    float chaseHeight = 5.5f;
    float chaseLookHeight = 2.f;
    float chaseStiffness = 6.f;  // spring of the arm (1/s)
    float chaseYawFollow = 3.5f; // how quickly the arm swings behind (1/s)
    // Cabin view.
    // The driver's eyes: right-hand drive, above the seat behind the wheel.
    Vector3 cabinOffset{0.55f, 2.3f, 4.25f};
    float cabinPitch = 8.f;        // degrees the driver looks down at rest, over the dash
    float lookSensitivity = 0.25f; // degrees per pixel dragged
    float maxLookYaw = 150.f;
    float maxLookPitch = 35.f;
    // Door view.
    Vector3 doorCameraOffset{-4.2f, 1.9f, 6.5f};
    Vector3 doorLookOffset{-1.3f, 1.3f, 3.6f};
    // Side view.
    float sideDistance = 11.f;
    float sideHeight = 2.2f;
    float sideOrbitSpeed = 6.f; // degrees per second
    // Views the camera button cycles through, in order.
    bool cycleIncludesSide = true;
    // What the outside views stay in front of (0: nothing, the camera goes
    // where the views put it), and how.
    LayerMask collisionMask = 0;
    float collisionRadius = 0.4f;  // metres kept from what is in the way
    float collisionPivot = 2.f;    // metres above the vehicle's origin the chase view's rays start from
    float collisionEaseOut = 1.5f; // 1/s: how quickly the camera goes back out once clear
    float minDistance = 1.5f;      // metres from the pivot the camera comes in to at most

    int CurrentView() const { return view_; }
    // Any number 0..3; others are reported and ignored.
    void SwitchView(int view);
    void NextView();
    bool IsCabinView() const { return view_ == VIEW_CABIN; }
    // Back to the start of the current view: look straight ahead, arm behind.
    void ResetCamera();
    Camera* GetCamera() const;

    // How far the camera stands in front of where its view wants it, to
    // keep something out of the picture (metres; 0 when nothing is in the way).
    float PulledIn() const { return pulledIn_; }

    // Cabin look angles (degrees), for the HUD's mirrors and tests.
    float LookYaw() const { return lookYaw_; }
    float LookPitch() const { return lookPitch_; }
    // Turns the cabin view by a drag of so many pixels.
    void Look(const Vector2& dragPixels);

    void OnStart() override;
    void OnLateUpdate() override;

private:
    void EnterView(int view);
    void Snap();
    void Place(float dt, bool snap);
    // Where the camera goes for a view that wants it at `wanted`, looking
    // from `pivot`: in front of whatever lies between.
    Vector3 KeepInSight(const Vector3& pivot, const Vector3& wanted, float dt, bool snap);
    // Metres from the pivot to the first thing in the way, or `length` when clear.
    float ClearDistance(const Vector3& pivot, const Vector3& direction, float length) const;

    int view_ = VIEW_TOP;
    float lookYaw_ = 0.f;
    float lookPitch_ = 0.f;
    float armYaw_ = 0.f;
    float orbit_ = 0.f;
    Vector3 position_{0.f};
    float pulledIn_ = 0.f;
    bool placed_ = false;
    bool dragging_ = false;
    Vector2 lastDrag_{0.f};
};

} // namespace engine
