#pragma once
// One place at a bus stop where a passenger waits, and the animation it
// plays there (an index into the passenger's animation list: 0 standing,
// anything else a pose such as sitting on the bench, which faces straight
// towards the road).

#include "engine/core/Component.h"

class HumanSpawnPoint : public engine::Component {
public:
    int defaultAnimation = 0;
};
