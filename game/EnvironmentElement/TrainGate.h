#pragma once
// One level crossing. SetTrain (from a scene event) sends one train across:
// it picks the end the train comes from (6 in 10 from the right), shows the
// train there, rings the bell and lowers the arms with their lamps
// blinking; 2 s later the barriers block the road, 15 s after that the
// train runs. The barriers lift 1 s after its last cart comes within 10 m
// of the exit marker at the far end, and the train vanishes at that end.
//
//   Idle -> Warning (2 s) -> Closed (15 s) -> Train running -> Opening (1 s) -> Idle
//
// A rewarded advert closed while a train is set (the advert-offer zone
// before the crossing offers one) skips it: the train vanishes and the
// barriers lift 1 s later, from any of the middle states.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class Animator;
class AudioSource;
class SceneObject;
} // namespace engine

class AdOffer;

class TrainGate : public engine::Component {
public:
    static constexpr const char* ARM_STATE = "Gate";
    static constexpr const char* ARM_SPEED = "multiplier";
    static constexpr const char* ARM_BLINK = "boolBlink";
    static constexpr float ARM_CLOSE_FROM = 0.1f; // normalised time the lowering starts at
    static constexpr float WARNING_TIME = 2.f;    // bell and arms before the barriers block
    static constexpr float WAIT_TIME = 15.f;      // barriers down before the train moves
    static constexpr float OPENING_TIME = 1.f;    // arms lifting before the road is free
    static constexpr float CLOSED_HEIGHT = 0.f;   // barriers' local height
    static constexpr float OPEN_HEIGHT = 10.f;
    static constexpr float EXIT_REACH = 10.f; // metres from the last cart to the exit marker
    static constexpr float ARRIVED = 0.1f;    // metres from the end where the train vanishes
    static constexpr int RIGHT_CHANCES = 6;   // of 10
    static constexpr int DRAWS = 10;

    std::vector<engine::Ref<engine::Animator>> posAnim; // one per arm
    std::vector<engine::Ref<engine::SceneObject>> gate; // the blocking barriers, same order
    engine::Ref<engine::SceneObject> train;
    engine::Ref<engine::SceneObject> rightSide, leftSide; // the ends of the line
    engine::Ref<engine::SceneObject> rightPos, leftPos;   // exit markers near each end
    engine::Ref<engine::SceneObject> lastCart;
    engine::Vector3 targetPosition{0.f}; // the end the train runs to
    engine::Vector3 targetPos{0.f};      // that end's exit marker
    float speed = 20.f;                  // m/s
    bool isProcess = false;              // the train is running
    engine::Ref<AdOffer> adOffer;        // the zone offering the skip advert
    engine::Ref<engine::AudioSource> warningSignal;

    TrainGate();

    void SetTrain();
    // The rewarded advert's close: no train this time.
    void SkipTrain();

    void OnUpdate() override;

private:
    engine::Routine CloseGate();
    engine::Routine OpenGate();
    void SetBarriers(float height);
    void PlayArms(float multiplier, float from, bool blink);

    std::vector<engine::RoutineHandle> closing_;
};
