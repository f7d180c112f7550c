/*
 * Keeps a short list of waypoints and, from a routine started on enabling, moves a shared probe
 * onto a randomly drawn one. Between attempts the list changes through AddWaypoint and
 * RemoveWaypoint, while the physics step keeps the object on its carrier.
 */
#include "game/Bus/SpawnSphere.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/AI/SpawnCheck.h"
#include "game/AI/Waypoint.h"

#include <algorithm>

void SpawnSphere::OnCreate() {
    Instance = this;
}

void SpawnSphere::OnDestroy() {
    // A later instance may have taken the slot, and its registration must survive this one's end.
    if (Instance.Get() == this) Instance = nullptr;
}

void SpawnSphere::OnEnable() {
    StartRoutine(Cycles());
}

void SpawnSphere::OnFixedUpdate() {
    if (const engine::SceneObject* with = carrier.Get())
        GetTransform().SetPositionAndRotation(with->GetTransform().Position(),
                                              with->GetTransform().Rotation());
}

void SpawnSphere::AddWaypoint(Waypoint* p) {
    wp.emplace_back(p);
    if (wp.size() > MAX_CANDIDATES) wp.erase(wp.begin());
}

void SpawnSphere::RemoveWaypoint(Waypoint* p) {
    auto it =
        std::find_if(wp.begin(), wp.end(), [p](const engine::Ref<Waypoint>& w) { return w.Get() == p; });
    if (it != wp.end()) wp.erase(it);
}

void SpawnSphere::Attempt() {
    // Waypoints that are gone leave empty references; dropping them first means the draw below
    // cannot pick a null place.
    std::erase_if(wp, [](const engine::Ref<Waypoint>& w) { return !w; });
    SpawnCheck* probe = checker.Get();
    if (wp.empty() || !probe) return;
    Waypoint* place =
        wp[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(wp.size())))].Get();
    const engine::Transform& at = place->GetTransform();
    probe->GetTransform().SetPositionAndRotation(at.Position(), at.Rotation());
    probe->waypoint = place;
    // Activated last, so that code run on activation finds the probe's pose and waypoint already
    // set.
    probe->Owner().SetActive(true);
}

engine::Routine SpawnSphere::Cycles() {
    // Three places a cycle whatever the list holds: with four candidates
    // the draw from three up to the count gives three too.
    for (;;) {
        for (int i = 0; i < ATTEMPTS; ++i) {
            Attempt();
            co_await engine::WaitForSeconds(ATTEMPT_GAP);
        }
        // The gap follows the third attempt too: attempts fall at about 0, 1 and 2 seconds, and
        // the next cycle starts at 6.
        co_await engine::WaitForSeconds(CYCLE_PAUSE);
    }
}
