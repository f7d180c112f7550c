/*
 * Fills a stop with pooled passengers and offers its boarding event to the bus. Populate clears
 * the previous population, draws places without repetition and adds a listener to OnBusStop for
 * each passenger placed. SpeedBelowThreshold then checks the bus's side, shows the door button and
 * passes the event to OnDoorOpen, whose invocation sends the passengers to board. The lists
 * spawnedNPC and handOuts_ run in parallel and must be filled and cleared together.
 */
#include "game/CheckSpeed/HalteBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/CheckSpeed/KerbSide.h"
#include "game/Essentials/ObjectPoolExtensions.h"
#include "game/Essentials/PlayerDetector.h"
#include "game/HumanNPC/HumanSpawnPoint.h"
#include "game/HumanNPC/NPCAnimation.h"
#include "game/HumanNPC/PassengerBehaviour.h"
#include "game/Manager/AIManager.h"

#include <algorithm>

HalteBehaviour::HalteBehaviour() {
    RegisterOperation("Populate", &HalteBehaviour::Populate);
    RegisterOperation("RecycleNPC", &HalteBehaviour::RecycleNPC);
    RegisterOperation("ToogleDoorButton", &HalteBehaviour::ToogleDoorButton);
}

void HalteBehaviour::OnEnable() {
    // The directions are worked out on enabling and then reused, so a stop turned while enabled
    // keeps facing the old way.
    forward = GetTransform().TransformDirection(engine::Vector3(0.f, -1.f, 0.f));
    forwardQ = engine::Math::LookRotation(forward, engine::Math::UP);
    // The bound itself is overwritten: with 4 places a maxNPC of 6 becomes 4, and Populate then
    // draws 2 or 3 passengers.
    maxNPC = std::clamp(maxNPC, 0, static_cast<int>(spawnPoint.size()));
}

void HalteBehaviour::OnTriggerExit(engine::Collider& other) {
    TriggerCheckSpeed::OnTriggerExit(other);
    if (other.Owner().CompareTag(PlayerDetector::PLAYER_TAG)) ToogleDoorButton(false);
}

// For a bus heading (0, 0, 1) a stop direction of (1, 0, 0) gives 1 and passes, while (-1, 0, 0)
// gives -1 and fails. A direction parallel to the bus gives 0 and fails too.
bool HalteBehaviour::OnKerbSide(const engine::Vector3& busForward) const {
    return KerbSide::RightOfBus(busForward, forward);
}

void HalteBehaviour::SpeedBelowThreshold() {
    const engine::VehicleController* vehicle = BusElementAssistant::Vehicle();
    if (!vehicle) return;
    if (!OnKerbSide(vehicle->Owner().GetTransform().TransformDirection(engine::Vector3(0.f, 0.f, 1.f)))) {
        engine::Log::Info("wrong side");
        return;
    }
    ToogleDoorButton(true);
    // The stop passes itself as the zone, so the bus's hold on the event lapses with the stop.
    BusElementAssistant::OnDoorOpen.Set(*this, OnBusStop);
}

void HalteBehaviour::ToogleDoorButton(bool b) {
    BusElementAssistant::ToggleDoorButton(b);
}

bool HalteBehaviour::StillPlacedHere(std::size_t index) const {
    const PassengerBehaviour* p = spawnedNPC[index].Get();
    // The reference alone is not enough, since a pooled object outlives its stay here. A hand-out
    // number that differs from the stored one means the passenger has been handed out again since.
    return p && index < handOuts_.size() && p->HandOut() == handOuts_[index] &&
           p->Owner().ActiveInHierarchy();
}

void HalteBehaviour::RecycleNPC() {
    for (std::size_t i = 0; i < spawnedNPC.size(); ++i) {
        PassengerBehaviour* p = spawnedNPC[i].Get();
        // Those who boarded ride as children of the bus: they stay.
        if (StillPlacedHere(i) && !p->Owner().Parent()) ObjectPoolExtensions::Recycle(p);
    }
    // Emptying both lists also disarms listeners still on OnBusStop, as their index no longer
    // falls inside spawnedNPC.
    spawnedNPC.clear();
    handOuts_.clear();
}

void HalteBehaviour::Populate() {
    RecycleNPC();
    availableSpawnPoint.clear();
    for (const auto& place : spawnPoint)
        if (place) availableSpawnPoint.push_back(place);
    // At most one passenger a place: a stop with fewer than two places
    // fills what it has.
    const int count =
        std::min(engine::Random::Range(MIN_NPC, maxNPC), static_cast<int>(availableSpawnPoint.size()));
    // Listeners of the previous population hold indices that would soon match the new passengers
    // and make them board twice.
    OnBusStop.RemoveAllListeners();
    const engine::Vector3 up = GetTransform().TransformDirection(engine::Vector3(0.f, 0.f, 1.f));
    for (int i = 0; i < count; ++i) {
        const int pick = engine::Random::Range(0, static_cast<int>(availableSpawnPoint.size()));
        const HumanSpawnPoint* place = availableSpawnPoint[static_cast<std::size_t>(pick)].Get();
        const Prefab<PassengerBehaviour> passenger = AIManager::Passenger();
        if (!passenger) {
            engine::Log::Warning("halte \"", Owner().Name(), "\": no passenger template to place");
            // Passengers placed before this point stay, with their listeners.
            return;
        }
        // A seated pose faces the road straight; standing people turn a little.
        const int yaw =
            place->defaultAnimation != 0 ? 0 : engine::Random::Range(-STANDING_TURN, STANDING_TURN);
        // The right-hand rotation applies first: the passenger is turned to face the road, then
        // swung by yaw about the stop's up axis.
        const engine::Quaternion rotation = engine::Math::AngleAxis(static_cast<float>(yaw), up) * forwardQ;
        PassengerBehaviour* p =
            ObjectPoolExtensions::Spawn(passenger, place->GetTransform().Position(), rotation);
        if (!p) return;
        if (NPCAnimation* a = p->anim.Get()) {
            a->defaultClip = place->defaultAnimation;
            a->Play(place->defaultAnimation);
        }
        // Draws of 71 to 99 set the flag, 29 in 100.
        p->isRandom = engine::Random::Range(0, 100) > REFUSING_DRAW;
        spawnedNPC.emplace_back(p);
        handOuts_.push_back(p->HandOut());
        // Taking the place out of the list keeps a later draw from putting a second passenger on
        // it.
        availableSpawnPoint.erase(availableSpawnPoint.begin() + pick);
        const std::size_t index = spawnedNPC.size() - 1;
        // Captures an index rather than the passenger, so that when the event fires the check can
        // tell whether this is still the one placed here.
        OnBusStop.AddListener(p, [this, index] {
            if (index < spawnedNPC.size() && StillPlacedHere(index)) spawnedNPC[index]->GetOnBus();
        });
    }
}
