#pragma once
// A marker where a crowd fill puts one car, heading for `target`.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Waypoint;

class CrowdPoint : public engine::Component {
public:
    engine::Ref<Waypoint> target;
};
