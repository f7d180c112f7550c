#pragma once
// A volume across the road that stores where the drive stands, so that an
// unfinished drive can be taken up again from the last checkpoint passed.
// Whatever the scene's physics lets into the volume saves; the layers
// decide that it is the bus.

#include "game/Essentials/PlayerDetector.h"

#include <string>

class CheckPoint : public PlayerDetector {
public:
    std::string map; // the city scene this checkpoint stands in

    void OnTriggerEnter(engine::Collider& other) override;
    // Stores the bus's pose and counters of this very moment, as one
    // transaction: all of them land, or none (a value that cannot be stored
    // keeps the previous checkpoint whole).
    void SaveLocation();
};
