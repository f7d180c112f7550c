#pragma once
// The registry of one drive scene's templates, so far the passengers that a
// resumed drive seats. The traffic budget and the AI vehicles come with
// the traffic.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/Essentials/Prefab.h"

#include <vector>

class PassengerBehaviour;

class AIManager : public engine::Component {
public:
    static inline engine::Ref<AIManager> _Instance;

    std::vector<Prefab<PassengerBehaviour>> passengers;

    // A passenger template drawn at random; an empty template when there is
    // no registry or it holds none.
    static Prefab<PassengerBehaviour> Passenger();

    void OnCreate() override { _Instance = this; }
    // Every scene object exists by now: give each template its pool.
    void OnStart() override;
};
