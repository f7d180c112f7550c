/*
 * Runs a small state machine once a frame: wait with the door shut, board with it open, then stay
 * seated for good. since_ adds up frame time and goes back to zero when the door opens, so each
 * limit counts from the start of its own phase. The bus is reached through its singleton, while
 * the stop's list of spawned passengers tells when boarding is over.
 */
#include "content/demos/BoardingDirector.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/CheckSpeed/HalteBehaviour.h"
#include "game/HumanNPC/PassengerBehaviour.h"
#include "game/Manager/UIManager.h"

namespace content {

void BoardingDirector::OnStart() {
    // The coach was built standing at the stop: put it on the road there.
    if (BusElementAssistant* bus = BusElementAssistant::_Instance.Get())
        BusElementAssistant::SpawnBus(bus->GetTransform().Position(), bus->GetTransform().Rotation());
    // A stop set beforehand wins over the search. The search may find none, so the lines below
    // check again and log 0 waiting.
    if (!halte) halte = engine::Engine::Current().Scenes().FindObjectOfType<HalteBehaviour>();
    if (HalteBehaviour* h = halte.Get()) h->Populate();
    engine::Log::Info("boarding demo: ", halte ? halte->spawnedNPC.size() : 0u, " waiting at ",
                      engine::Time::GameTime(), " s");
}

// Nobody of this stop may still be walking. Cleared references are skipped, and a missing or empty
// stop counts as all aboard, so boarding then ends after its 2 second minimum.
bool BoardingDirector::AllAboard() const {
    const HalteBehaviour* h = halte.Get();
    if (!h) return true;
    for (const auto& p : h->spawnedNPC)
        if (p && p->isWalk) return false;
    return true;
}

void BoardingDirector::OnUpdate() {
    // Counted before the bus is looked up, so the wait also runs while there is no bus yet.
    since_ += engine::Time::DeltaTime();
    BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
    if (!bus) return;
    switch (phase_) {
    case ePhase::Waiting:
        if (since_ < WAIT_SECONDS) return;
        if (UIManager* hud = UIManager::Instance.Get())
            hud->ToggleBusDoor();
        else
            BusElementAssistant::ToggleDoor();
        phase_ = ePhase::Boarding;
        since_ = 0.f;
        engine::Log::Info("boarding demo: the door opens at ", engine::Time::GameTime(), " s");
        return;
    // With someone still walking it holds at 10 s but goes on at 30 s, so one stuck passenger
    // cannot stall the demo.
    case ePhase::Boarding:
        // Give the first passengers a moment to set off before asking.
        if (since_ < 2.f || (!AllAboard() && since_ < BOARD_LIMIT)) return;
        // This is a toggle: it shuts the door only because the phase before opened it.
        BusElementAssistant::ToggleDoor();
        // The view is switched first so that the turn is made in the cabin view. Dividing the
        // angles by the sensitivity gives the drag to send: at 0.5, a yaw of 150 becomes a drag of
        // 300.
        if (engine::VehicleCamera* rig = bus->cam.Get()) {
            rig->SwitchView(engine::VehicleCamera::VIEW_CABIN);
            // A drag to the right turns the head left; a drag down lifts it.
            rig->Look(engine::Vector2(LOOK_BACK_YAW, -LOOK_BACK_PITCH) / rig->lookSensitivity);
        }
        // The last phase; since_ is not reset because nothing reads it from here on.
        phase_ = ePhase::Seated;
        engine::Log::Info("boarding demo: ", BusElementAssistant::TotalPassenger(), " seated, door shut at ",
                          engine::Time::GameTime(), " s");
        return;
    case ePhase::Seated:
        return;
    }
}

} // namespace content
