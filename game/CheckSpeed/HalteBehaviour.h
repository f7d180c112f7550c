#pragma once
// A bus stop (halte): a speed-check zone beside the kerb with places where
// passengers wait. Populating it places 2 to `maxNPC` - 1 passengers from
// the pool at its places, each listening to the stop's `OnBusStop`; when
// the bus comes down to a low gear inside the zone on the kerb side, the
// stop shows the door button and hands the bus that event, so opening the
// door sends the waiting passengers walking.
//
//   Empty --Populate--> Populated --low gear, kerb side--> Offering --bus leaves--> Populated
//
// The zone's object is turned so that its local -y axis points from the
// kerb towards the road (`forward`, which the waiting passengers face) and
// its local +z axis points up.

#include "game/CheckSpeed/TriggerCheckSpeed.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

class HumanSpawnPoint;
class PassengerBehaviour;

class HalteBehaviour : public TriggerCheckSpeed {
public:
    static constexpr int MIN_NPC = 2;
    static constexpr int STANDING_TURN = 45; // a standing passenger turns by -45..44 degrees
    static constexpr int REFUSING_DRAW = 70; // a passenger may refuse when a draw of 0..99 is above this

    std::vector<engine::Ref<PassengerBehaviour>> spawnedNPC;
    std::vector<engine::Ref<HumanSpawnPoint>> spawnPoint;
    std::vector<engine::Ref<HumanSpawnPoint>> availableSpawnPoint;
    int maxNPC = 6; // exclusive bound of a population; held to 0..spawnPoint's count when enabled
    engine::Vector3 forward{0.f, 0.f, 1.f};
    engine::Quaternion forwardQ{1.f, 0.f, 0.f, 0.f};

    HalteBehaviour();

    // Places new passengers; wired in the scene (a player detector ahead
    // of the stop).
    void Populate();
    // Sends back to the pool every passenger of the last population still
    // standing outside the bus.
    void RecycleNPC();
    void ToogleDoorButton(bool b);
    // The kerb side: the stop's reference direction points to the right of
    // a bus heading along `busForward`.
    bool OnKerbSide(const engine::Vector3& busForward) const;

    void OnEnable() override;
    void OnTriggerExit(engine::Collider& other) override;
    void SpeedBelowThreshold() override;

private:
    // Each passenger as this stop placed it: the pool may hand the same
    // object to another stop once it has boarded and been parked.
    bool StillPlacedHere(std::size_t index) const;

    std::vector<unsigned> handOuts_;
};
