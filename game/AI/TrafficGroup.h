#pragma once
// Vehicles that drive themselves, put in the scene by the map and kept
// asleep until the bus comes near (a player detector calls Release): the
// kinematic motorcycles and the vehicles of the sensing drivers, which the
// registry never hands out and whose places the budget does not count.
// Each wakes once; a motorcycle then rides for `moverLife` seconds instead
// of its own short recycle, so that it is well out of sight when it goes.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class SceneObject;
}

class TrafficGroup : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> vehicles;
    float moverLife = 45.f; // seconds; 0 leaves a motorcycle's own

    TrafficGroup();
    void Release();
};
