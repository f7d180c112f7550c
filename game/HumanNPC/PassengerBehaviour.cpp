/*
 * Runs a passenger's trip from waiting at a stop to a seat, and later from the seat to the
 * terminal's meeting point. GetOnBus and GetOffBus choose a path and a direction; OnUpdate then
 * walks node by node, and the arrival methods move to the next node, seat the passenger or recycle
 * it. OnFixedUpdate looks ahead while boarding and sets canWalk, which pauses the walk without
 * ending it. Since instances are pooled, OnEnable must reset whatever an earlier trip left behind.
 */
#include "game/HumanNPC/PassengerBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/AI/PassengerWaypoint.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/GameLayers.h"
#include "game/Essentials/ObjectPool.h"
#include "game/HumanNPC/NPCAnimation.h"
#include "game/HumanNPC/WalkStep.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/UIManager.h"

namespace {

// Walkers follow paths built of passenger nodes only; anything else ends the walk.
PassengerWaypoint* AsPath(Waypoint* node) {
    return dynamic_cast<PassengerWaypoint*>(node);
}

} // namespace

PassengerBehaviour::PassengerBehaviour() {
    RegisterOperation("GetOnBus", &PassengerBehaviour::GetOnBus);
    RegisterOperation("GetOffBus", &PassengerBehaviour::GetOffBus);
    RegisterOperation("RecyclePassenger", &PassengerBehaviour::RecyclePassenger);
}

void PassengerBehaviour::OnCreate() {
    col = GetComponent<engine::Collider>();
    anim = GetComponent<NPCAnimation>();
    if (engine::SceneObject* body = skinRenderer.Get())
        for (engine::MeshRenderer* r : body->GetComponentsInChildren<engine::MeshRenderer>(true))
            body_.emplace_back(r);
}

// Goes through the animator NPCAnimation found; null when either is absent, so callers test the
// result.
engine::Animator* PassengerBehaviour::Animator() const {
    const NPCAnimation* a = anim.Get();
    return a ? a->anim.Get() : nullptr;
}

void PassengerBehaviour::SetWalkAnimation(bool walking) const {
    if (engine::Animator* a = Animator()) a->SetBool(WALK_PARAMETER, walking);
}

void PassengerBehaviour::SetBodyLayer(int layer) const {
    if (engine::SceneObject* body = skinRenderer.Get()) body->SetLayerRecursively(layer);
}

void PassengerBehaviour::OnEnable() {
    ++handOut_;
    // A passenger parked half-way through a walk (the trip result closed
    // while it walked out) comes back from the pool standing still: it
    // must wait at its new stop, not set off for the old meeting point.
    isWalk = false;
    isDrop = false;
    target.Reset();
    if (!mat.empty()) {
        // One draw covers every slot of every body piece, so the whole passenger wears a single
        // material. An empty list keeps the materials it has.
        const auto& clothes =
            mat[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(mat.size())))];
        for (const auto& piece : body_)
            if (engine::MeshRenderer* r = piece.Get())
                for (auto& slot : r->materials)
                    slot = clothes;
    }
    // A passenger recycled from its seat still carries the layer SitOnBus gave it.
    SetBodyLayer(engine::Layers::DEFAULT);
    if (engine::Collider* c = col.Get()) c->SetEnabled(false);
    if (engine::Animator* a = Animator()) {
        // A new speed at each handout keeps passengers on the same clip from moving in step.
        a->speed = engine::Random::Range(MIN_ANIMATION_SPEED, MAX_ANIMATION_SPEED);
        a->SetBool(WALK_PARAMETER, false);
    }
}

void PassengerBehaviour::OnDisable() {
    // Ends the subscription made in GetOffBus, so a disabled passenger no longer hears the trip
    // result close.
    UIManager::OnContinue.Unsubscribe(this, &PassengerBehaviour::RecyclePassenger);
    seated_ = false;
}

void PassengerBehaviour::GetOnBus() {
    isDrop = false;
    isWalk = true;
    // A refusal returns before collider, target and speed are touched. It is not remembered:
    // another GetOnBus call draws again.
    if (isRandom && engine::Random::Range(0, 100) < REFUSAL_CHANCE) {
        isWalk = false;
        SetWalkAnimation(false);
        return;
    }
    if (engine::Collider* c = col.Get()) c->SetEnabled(true);
    target = AsPath(BusElementAssistant::Stair(BusElementAssistant::STAIR_BOARDING));
    speed = walkSpeed;
    SetWalkAnimation(true);
}

void PassengerBehaviour::GetOffBus() {
    target = AsPath(BusElementAssistant::Stair(BusElementAssistant::STAIR_ALIGHTING));
    SetBodyLayer(engine::Layers::DEFAULT);
    isDrop = true;
    speed = stairSpeed;
    isWalk = true;
    // Needed because OnFixedUpdate skips passengers getting off: a false left over from boarding
    // would never be cleared, and OnUpdate would hold the passenger in place.
    canWalk = true;
    SetWalkAnimation(true);
    seated_ = false;
    UIManager::OnContinue.Subscribe(this, &PassengerBehaviour::RecyclePassenger);
}

bool PassengerBehaviour::SitOnBus() {
    // The seat is asked for before anything changes, so on failure the passenger stays standing
    // where its walk ended.
    engine::SceneObject* seat = BusElementAssistant::Chair();
    if (!seat) {
        engine::Log::Warning("no free seat for \"", Owner().Name(), "\": stays standing");
        return false;
    }
    engine::Transform& me = GetTransform();
    const engine::Transform& place = seat->GetTransform();
    me.SetPosition(place.Position());
    if (NPCAnimation* a = anim.Get()) a->Play(SEATED_ANIMATION);
    me.SetRotation(engine::Math::LookRotation(place.Forward(), engine::Math::UP));
    // As a child of the seat it is carried along when the bus moves.
    Owner().SetParent(seat, true);
    if (engine::Collider* c = col.Get()) c->SetEnabled(false);
    SetBodyLayer(GameLayers::PASSENGER);
    isWalk = false;
    seated_ = true;
    return true;
}

void PassengerBehaviour::RecyclePassenger() {
    // Closing the trip result reaches a passenger that is walking out twice
    // (through the bus and through its own subscription): once parked it
    // must not be parked again.
    if (!Owner().ActiveInHierarchy()) return;
    ObjectPool::Recycle(this);
}

// ---- walking ----

void PassengerBehaviour::OnUpdate() {
    if (!isWalk) return;
    // isWalk and target are kept, so the walk resumes once OnFixedUpdate finds the way clear.
    if (!canWalk) {
        SetWalkAnimation(false);
        return;
    }
    Walk();
}

void PassengerBehaviour::Walk() {
    const PassengerWaypoint* node = target.Get();
    if (!node) {
        // A bus without its paths, or a terminal without a meeting point:
        // nowhere to go, so stand here.
        engine::Log::Warning("\"", Owner().Name(), "\": nowhere to walk to; stays where it is");
        isWalk = false;
        SetWalkAnimation(false);
        return;
    }
    const engine::Vector3 goal = node->GetTransform().Position();
    // The step comes first; the checks below judge the position it leads to.
    targetRotation = WalkStep::Toward(GetTransform(), goal, speed * engine::Time::DeltaTime());
    const engine::Vector3 here = GetTransform().Position();

    const BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
    // ArriveBoarding makes the passenger a child of the bus at the first stair node. From then on
    // a closing door or a lack of seats no longer stops it; before that, either one ends the walk.
    const bool onBusPath = bus && Owner().Parent() == &bus->Owner();
    if (!onBusPath && !isDrop &&
        !(BusElementAssistant::ChairAvailable() && BusElementAssistant::DoorOpen())) {
        isWalk = false;
        SetWalkAnimation(false);
        return;
    }
    if (engine::Math::Distance(here, goal) >= ARRIVED) {
        // speed is assigned straight from walkSpeed, so the exact comparison holds. At stair speed
        // the walk parameter is left alone here.
        if (speed == walkSpeed) SetWalkAnimation(true);
        return;
    }
    if (isDrop)
        ArriveGettingOff();
    else
        ArriveBoarding();
}

void PassengerBehaviour::ArriveBoarding() {
    // On a path of three nodes, the first two arrivals each play the climb and move the target on;
    // the third finds no Next and sits down.
    Waypoint* next = target->Next();
    if (!next) {
        isWalk = false;
        SetWalkAnimation(false);
        SitOnBus();
        return;
    }
    if (NPCAnimation* a = anim.Get()) a->Play(CLIMB_ANIMATION);
    target = AsPath(next);
    speed = stairSpeed;
    if (BusElementAssistant* bus = BusElementAssistant::_Instance.Get())
        Owner().SetParent(&bus->Owner(), true);
}

void PassengerBehaviour::ArriveGettingOff() {
    // Getting off follows the links backwards, down to the node without a Prev.
    if (Waypoint* previous = target->Prev()) {
        target = AsPath(previous);
        return;
    }
    // Down at the kerb: off to the meeting point of the terminal entered
    // last, and gone once there.
    SetWalkAnimation(true);
    speed = walkSpeed;
    PassengerWaypoint* meeting = GameManager::terminal.Get();
    // This branch is reached twice. At the foot of the stairs the target is not yet the meeting
    // point, so it becomes that; on arriving there the two match and the passenger is recycled.
    // This relies on the meeting point having no Prev. With no terminal set the target becomes
    // null, and Walk stops the passenger with a warning.
    if (target.Get() == meeting) {
        RecyclePassenger();
        return;
    }
    target = meeting;
}

void PassengerBehaviour::OnFixedUpdate() {
    if (!isWalk || isDrop) return;
    bool clear = true;
    // With an empty mask no ray is cast and the way counts as clear.
    if (npcMask != 0) {
        const engine::Transform& from = rayPos ? rayPos->GetTransform() : GetTransform();
        engine::RayHit hit;
        if (engine::Physics::Raycast(from.Position(), GetTransform().Forward(), hit, tightRayLength, npcMask,
                                     engine::eTriggerQuery::Collide))
            clear = hit.object == &Owner();
    }
    canWalk = clear;
    SetWalkAnimation(canWalk);
}
