#pragma once
// What boarding needs around a test bus: the boarding path from the kerb
// up into the aisle (walked by Next), the alighting path back down (walked
// by Prev from the aisle), the door button, and passengers with a small
// animator of the states the passengers' code asks for, so that a test
// can read which pose a passenger is in and whether it walks.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "game/AI/PassengerWaypoint.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/Prefab.h"
#include "game/HumanNPC/NPCAnimation.h"
#include "game/HumanNPC/PassengerBehaviour.h"
#include "tests/game/Bus/DriveFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace gametest {

// In the bus's frame: the kerb in front of the door, a step, the aisle.
inline const std::vector<engine::Vector3>& BoardingPoints() {
    static const std::vector<engine::Vector3> points = {
        {-2.5f, 0.f, 4.7f}, {-1.f, 0.4f, 4.7f}, {0.f, 1.2f, 4.f}};
    return points;
}

struct BusPaths {
    std::vector<PassengerWaypoint*> boarding;
    std::vector<PassengerWaypoint*> alighting; // [0] in the aisle ... [n-1] at the kerb
    engine::SceneObject* doorButton = nullptr;
};

// Takes a DriveFixture::Bus (the fixture keeps the type to its tests).
template <class TestBus> BusPaths GivePaths(TestBus& b) {
    BusPaths paths;
    auto Node = [&](const std::string& name, const engine::Vector3& at) {
        engine::SceneObject* o = engine::SceneObject::Create(name, b.root);
        o->GetTransform().SetLocalPosition(at);
        return o->AddComponent<PassengerWaypoint>();
    };
    const auto& points = BoardingPoints();
    for (std::size_t i = 0; i < points.size(); ++i) {
        paths.boarding.push_back(Node("Boarding " + std::to_string(i), points[i]));
        paths.alighting.push_back(Node("Alighting " + std::to_string(i), points[points.size() - 1 - i]));
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        paths.boarding[i]->nextTargets.push_back(paths.boarding[i + 1]);
        paths.boarding[i + 1]->previousTarget.push_back(paths.boarding[i]);
        paths.alighting[i + 1]->nextTargets.push_back(paths.alighting[i]);
        paths.alighting[i]->previousTarget.push_back(paths.alighting[i + 1]);
    }
    b.bus->stair = {paths.boarding.front(), paths.boarding.back(), paths.alighting.front()};
    paths.doorButton = engine::SceneObject::Create("Door button");
    paths.doorButton->SetActive(false);
    b.bus->doorButton = paths.doorButton;
    return paths;
}

// The passengers' state names by number, as the game asks for them.
inline const std::vector<std::string>& PassengerStates() {
    static const std::vector<std::string> states = {"Wait", "Bench", "Climb", "Seated"};
    return states;
}

inline std::shared_ptr<engine::AnimatorController> PassengerController() {
    static const auto controller = [] {
        auto c = engine::AnimatorController::Create();
        c->AddParameter(PassengerBehaviour::WALK_PARAMETER, engine::eParameterType::Bool, 0.f);
        for (const std::string& state : PassengerStates()) {
            auto clip = engine::AnimationClip::Create(state, true);
            clip->SetLength(1.f);
            c->AddState(state, clip);
        }
        return c;
    }();
    return controller;
}

inline Prefab<PassengerBehaviour> AnimatedPassengerPrefab(float walkSpeed = 1.5f, float stairSpeed = 1.f) {
    return Prefab<PassengerBehaviour>("Animated passenger", [walkSpeed, stairSpeed] {
        engine::SceneObject* o = engine::SceneObject::Create("Passenger");
        o->SetActive(false);
        o->AddComponent<engine::Animator>()->SetController(PassengerController());
        o->AddComponent<NPCAnimation>()->clipName = PassengerStates();
        auto* p = o->AddComponent<PassengerBehaviour>();
        p->walkSpeed = walkSpeed;
        p->stairSpeed = stairSpeed;
        o->SetActive(true);
        return p;
    });
}

inline std::string StateOf(const PassengerBehaviour& p) {
    const NPCAnimation* a = p.anim.Get();
    return a && a->anim ? a->anim->GetCurrentStateInfo().name : std::string();
}

inline bool WalkFlag(const PassengerBehaviour& p) {
    const NPCAnimation* a = p.anim.Get();
    return a && a->anim && a->anim->GetBool(PassengerBehaviour::WALK_PARAMETER);
}

} // namespace gametest
