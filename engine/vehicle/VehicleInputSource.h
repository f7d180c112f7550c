#pragma once
// Whatever sets a vehicle controller's inputs at the start of each of its
// physics steps, just before it uses them, whatever order the components
// happen to run in. The controller calls the one in its `inputSource`.
// (Drivers that write the inputs from their own physics step, as the AI
// does, need not be one; their inputs reach the wheels a step later.)

#include "engine/core/Component.h"

namespace engine {

class VehicleController;

class VehicleInputSource : public Component {
public:
    virtual void WriteInputs(VehicleController& vehicle, float dt) = 0;
};

} // namespace engine
