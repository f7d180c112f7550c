#pragma once
// Plays the boarding demo: populates the stop, opens the door after a
// while as a player would (the door button), closes it once everyone who
// came is seated, then looks back into the cabin. For the demo only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class HalteBehaviour;

namespace content {

class BoardingDirector : public engine::Component {
public:
    static constexpr float WAIT_SECONDS = 3.f;     // people waiting, the door shut
    static constexpr float BOARD_LIMIT = 30.f;     // the door closes by then at the latest
    static constexpr float LOOK_BACK_YAW = 150.f;  // the cabin view turned to the aisle...
    static constexpr float LOOK_BACK_PITCH = 20.f; // ...and up over the front seats

    engine::Ref<HalteBehaviour> halte; // the scene's stop when left empty

    enum class ePhase { Waiting, Boarding, Seated };
    ePhase Phase() const { return phase_; }

    void OnStart() override;
    void OnUpdate() override;

private:
    bool AllAboard() const;
    ePhase phase_ = ePhase::Waiting;
    float since_ = 0.f;
};

} // namespace content
