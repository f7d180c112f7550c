#pragma once
// An AI car or bus of the traffic, so far only as the AI registry hands it
// out and parks it again: the driving itself comes with the traffic.

#include "engine/core/Component.h"

class AIWheelDrive : public engine::Component {};
