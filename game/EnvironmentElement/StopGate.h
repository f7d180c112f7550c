#pragma once
// A barrier across a lane. A ray from `pivot` looks back up the lane while
// the barrier is down; a vehicle it meets waits 3 to 5 s, then the barrier
// lifts. While it is up, two rays watch the way out: ray 1 tilted towards
// the exit side and ray 2 straight down at the barrier line. A vehicle seen
// by ray 1 but not by ray 2 has cleared the barrier, and the barrier drops
// at the end of that step.
//
//   Closed --vehicle seen--> Opening pending (isProcess) --OpenGate--> Open
//   Open --vehicle cleared--> Closed
//
// No ray is cast while an opening is pending, so a second vehicle arriving
// then is not seen on its own. TollGate builds on it.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RayHit.h"

namespace engine {
class SceneObject;
}

class StopGate : public engine::Component {
public:
    static constexpr float OPEN_LIFT = 5.f; // metres the barrier rises

    engine::Ref<engine::SceneObject> gate;  // the blocking barrier, moved up to open
    engine::Ref<engine::SceneObject> pivot; // origin and axes of every ray
    engine::LayerMask vehicleLayers = engine::Layers::ALL;
    float closeDurationMin = 3.f; // seconds a vehicle waits at the closed barrier
    float closeDurationMax = 5.f;
    float closeRayLength = 5.f;  // metres, the closed barrier's ray
    float openRayLength = 10.f;  // metres, both rays of the open barrier
    float openRayDegree1 = 45.f; // ray 1's tilt about the gate's right axis
    float openRayDegree2 = 0.f;  // ray 2's tilt about the gate's forward axis
    bool isOpen = false;
    bool isProcess = false; // an opening is pending: no rays are cast
    bool hasPassed = false; // set within one step: drop the barrier at its end
    engine::Vector3 closePos{0.f};
    engine::Vector3 openPos{0.f};

    StopGate();

    // For scene events: drops the barrier.
    void Reset();

    void OnCreate() override;
    void OnFixedUpdate() override;

    // The open barrier sees a vehicle that has cleared it (ray 1's hit).
    virtual void ClosingGate(const engine::RayHit& hit);
    // The closed barrier sees a vehicle waiting.
    virtual void ProcessGate(const engine::RayHit& hit);
    // Ray 1 of the open barrier sees nothing.
    virtual void CheckingGate();
    virtual void OpenGate();
    virtual void CloseGate();

protected:
    // The object a ray met: the body's when the collider belongs to one.
    static engine::SceneObject* HitObject(const engine::RayHit& hit);
};
