#pragma once
// One pooled passenger: waits at a bus stop, walks to the bus when the
// door opens, climbs its boarding path, takes a free seat and rides as
// that seat's child; at a terminal it walks out along the alighting path
// to the terminal's meeting point and goes back to the pool.
//
//   Waiting --GetOnBus--> Approaching --kerb node--> Climbing --seat end--> Seated
//   Seated --GetOffBus--> Getting off --kerb end--> Walking out --meeting point--> parked
//
// On the ground it needs the door open and a free seat every frame, and
// stops where it stands the moment either goes; once on the bus's path it
// carries on. A ray ahead stops it behind whoever is in its way while it
// boards; getting off, passengers ignore each other.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {
class Animator;
class Collider;
class Material;
class MeshRenderer;
class SceneObject;
} // namespace engine

class NPCAnimation;
class PassengerWaypoint;

class PassengerBehaviour : public engine::Component {
public:
    static constexpr const char* WALK_PARAMETER = "boolWalk";
    static constexpr int CLIMB_ANIMATION = 2;
    static constexpr int SEATED_ANIMATION = 3;
    static constexpr int REFUSAL_CHANCE = 30; // in 100, each time a refusing passenger is called
    static constexpr float ARRIVED = 0.1f;    // metres from a node that count as there
    static constexpr float MIN_ANIMATION_SPEED = 0.8f;
    static constexpr float MAX_ANIMATION_SPEED = 1.f;

    engine::Ref<PassengerWaypoint> target; // the node being walked to
    engine::Ref<NPCAnimation> anim;        // found at creation
    engine::Ref<engine::Collider> col;     // found at creation: on only while walking to the bus
    bool isRandom = false;                 // may refuse to board; drawn by the stop
    bool isWalk = false;
    bool canWalk = false; // the way ahead is clear
    bool isDrop = false;  // getting off rather than boarding
    engine::Vector3 targetRotation{0.f};
    float walkSpeed = 1.3f;  // m/s on the ground
    float stairSpeed = 0.8f; // m/s on the bus's paths
    float speed = 0.f;
    // The body: every renderer below it wears one of `mat`, and its layer
    // switches between "Default" and "Passenger" (seated).
    engine::Ref<engine::SceneObject> skinRenderer;
    std::vector<std::shared_ptr<engine::Material>> mat; // clothing variants
    engine::Ref<engine::SceneObject> rayPos;            // where the obstacle ray starts
    float tightRayLength = 0.6f;                        // metres
    engine::LayerMask npcMask = 0;                      // what the obstacle ray hits

    PassengerBehaviour();

    // Told by the stop when the door opens.
    void GetOnBus();
    // Told by the bus's drop-off at a terminal: out along the alighting
    // path; closing the trip result removes it wherever it has got to.
    void GetOffBus();
    // Takes a free seat and rides as its child (at the end of the boarding
    // path, or at once for a resumed drive). With no usable seat free the
    // passenger stays standing where it is (false).
    bool SitOnBus();
    void RecyclePassenger();

    bool Seated() const { return seated_; }
    // Rises each time the pool hands this passenger out, so that whoever
    // placed it can tell its own passenger from the same object placed
    // again elsewhere.
    unsigned HandOut() const { return handOut_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    engine::Animator* Animator() const;
    void SetWalkAnimation(bool walking) const;
    void SetBodyLayer(int layer) const;
    void Walk();
    void ArriveBoarding();
    void ArriveGettingOff();

    std::vector<engine::Ref<engine::MeshRenderer>> body_;
    bool seated_ = false;
    unsigned handOut_ = 0;
};
