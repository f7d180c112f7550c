#pragma once
// How people move, as clips built in code on the joints of PersonRig:
// standing about, sitting on a bench, walking, climbing the bus's steps,
// sitting in a seat, and the conductor's two poses at the door. Every
// clip drives the same joints and axes, so that any two blend cleanly.
//
// The passengers' controller switches between walking and standing on the
// bool "boolWalk"; the conductor's only plays what it is told.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AnimationClip;
class AnimatorController;
} // namespace engine

namespace content {

class PersonAnimations {
public:
    static constexpr const char* IDLE = "Idle";
    static constexpr const char* BENCH = "Bench";
    static constexpr const char* CLIMB = "Climb";
    static constexpr const char* SIT = "Sit";
    static constexpr const char* WALK = "Walk";
    static constexpr const char* STRIDE = "Stride"; // the walk, for whoever is told to walk
    static constexpr const char* GUIDE = "Guide";   // the conductor beckoning at the foot of the steps
    static constexpr const char* RIDE = "Ride";     // the conductor holding the rail inside
    static constexpr const char* CALL = "Call";     // children at the roadside, arms up, hopping
    static constexpr float BLEND_SECONDS = 0.25f;

    // The clip of a state name above; null for a name it does not know.
    static std::shared_ptr<engine::AnimationClip> Clip(const std::string& state);
    static std::shared_ptr<engine::AnimatorController> PassengerController();
    static std::shared_ptr<engine::AnimatorController> ConductorController();
    // Children calling for the horn: one state that loops.
    static std::shared_ptr<engine::AnimatorController> ChildrenController();
    // The states by number, as the passengers' code asks for them: 0
    // standing, 1 on a bench (waiting poses), 2 climbing, 3 seated.
    static std::vector<std::string> PassengerClips();
    // 1 walking, 3 at the foot of the steps, 4 back inside.
    static std::vector<std::string> ConductorClips();
};

} // namespace content
