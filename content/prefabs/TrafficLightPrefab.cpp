/*
 * Builds one approach's signals with everything already showing the first phase. A single
 * TrafficLamp on the root receives the phase times, the lamps of both heads and the red-phase
 * volume. The root is inactive while this is put together and wakes at the end. The starting
 * colour is applied in three places, the lamp's isRed, the lit lamps of each head and the volume's
 * active state, and these must agree.
 */
#include "content/prefabs/TrafficLightPrefab.h"

#include "content/meshes/RoadRuleMeshes.h"
#include "content/prefabs/RoadRuleArt.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/AIBrakeZone.h"
#include "game/EnvironmentElement/TrafficLamp.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;
namespace Math = engine::Math;

namespace {

// A head facing the arriving traffic (-z) at `at`, its lamps added to the lamp's lists.
void Head(SceneObject& parent, const Vector3& at, TrafficLamp& lamp, bool red) {
    SceneObject* head = SceneObject::Create("Head", &parent);
    head->GetTransform().SetLocalPosition(at);
    // Lamps face +z in the head's frame, so the half turn points them at the arriving traffic.
    head->GetTransform().SetLocalEulerAngles(Vector3(0.f, 180.f, 0.f));
    RoadRuleArt::Draw(*head, RoadRuleArt::SignalHead());
    // The lamps stand 0.01 in front of the housing, since faces in the same plane would flicker
    // against each other.
    const float z = RoadRuleMeshes::HEAD_FRONT + 0.01f, r = RoadRuleMeshes::LAMP_RADIUS;
    SceneObject* on[3] = {
        RoadRuleArt::Lamp(*head, "Red", eLampColor::Red, Vector3(0.f, RoadRuleMeshes::LAMP_SPACING, z), r),
        RoadRuleArt::Lamp(*head, "Yellow", eLampColor::Amber, Vector3(0.f, 0.f, z), r),
        RoadRuleArt::Lamp(*head, "Green", eLampColor::Green, Vector3(0.f, -RoadRuleMeshes::LAMP_SPACING, z),
                          r),
    };
    // The first phase shows from the first frame.
    on[0]->SetActive(red);
    on[1]->SetActive(false);
    on[2]->SetActive(!red);
    // Each head adds one entry to each list, so the same index means the same head in all three.
    lamp.redLights.emplace_back(on[0]);
    lamp.yellowLights.emplace_back(on[1]);
    lamp.greenLights.emplace_back(on[2]);
}

} // namespace

TrafficLamp* TrafficLightPrefab::Build(const Vector3& ground, float heading, float width, float depth,
                                       const Phases& phases, SceneObject* parent) {
    SceneObject* root = SceneObject::Create("Traffic light", parent);
    root->SetActive(false);
    root->GetTransform().SetPositionAndRotation(ground, Math::Euler(0.f, heading, 0.f));
    auto* lamp = root->AddComponent<TrafficLamp>();
    lamp->redLightDuration = phases.red;
    lamp->greenLightDuration = phases.green;
    lamp->isRed = phases.startRed;
    lamp->startCountDown = phases.startCountDown;
    lamp->isCountDown = true;

    // The pole on the sidewalk just past the stop line, its arm over the lanes.
    const float poleX = -width * 0.5f - 0.9f;
    SceneObject* pole = SceneObject::Create("Pole", root);
    pole->GetTransform().SetLocalPosition(Vector3(poleX, 0.f, 0.6f));
    // The reach equals the pole's distance from the middle of the lanes: at a width of 7 the pole
    // stands at x -4.4 and the arm is 4.4 long, ending at x 0. The first head hangs 0.05 short of
    // that tip, 0.8 below the arm's height.
    const float reach = width * 0.5f + 0.9f;
    RoadRuleArt::Draw(*pole, RoadRuleArt::SignalPole(POLE_HEIGHT, reach));
    Head(*pole, Vector3(reach - 0.05f, POLE_HEIGHT - 0.8f, 0.f), *lamp, phases.startRed);
    Head(*pole, Vector3(0.f, 2.9f, -0.18f), *lamp, phases.startRed);

    SceneObject* volume = SceneObject::Create("Red-phase volume", root);
    volume->SetTag(TrafficLamp::VOLUME_TAG);
    // Centred at half its depth and height, so it starts at the stop line (z 0), ends at `depth`
    // and rests on the ground.
    volume->GetTransform().SetLocalPosition(Vector3(0.f, VOLUME_HEIGHT * 0.5f, depth * 0.5f));
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(width, VOLUME_HEIGHT, depth));
    box->SetTrigger(true);
    volume->AddComponent<engine::AIBrakeZone>()->targetSpeed = 0.f;
    // A green start leaves the volume inactive, so the lanes are open from the first frame.
    volume->SetActive(phases.startRed);
    lamp->lampCollider = volume;
    root->SetActive(true);
    return lamp;
}

} // namespace content
