// The bus's own sounds: the air brakes hiss once each time the bus halts
// on its brakes, never while it stands or creeps.

#include "game/Bus/BusSounds.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleController.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneObject;

TEST(BusSounds, TheAirBrakesHissOnceEachTimeTheBusHaltsOnItsBrakes) {
    engine::Engine engine;
    engine.Scenes().Register("S", [](engine::SceneBuild&) {});
    engine.Scenes().Load("S");
    SceneObject* bus = SceneObject::Create("Bus");
    auto* v = bus->AddComponent<engine::VehicleController>();
    v->aiMode = true; // the test holds the pedals itself
    auto* sounds = bus->AddComponent<BusSounds>();
    sounds->vehicle = v;
    // Speeds in km/h, frame by frame; brake held while slowing.
    auto Drive = [&](float kmh, float brake, int frames) {
        v->brakeInput = brake;
        for (int i = 0; i < frames; ++i) {
            bus->GetTransform().Translate({0.f, 0.f, kmh / 3.6f / 60.f}, true);
            engine.Frame(1.f / 60.f);
        }
    };
    Drive(30.f, 0.f, 60);
    Drive(0.f, 1.f, 60);
    EXPECT_EQ(sounds->Hisses(), 1);
    Drive(0.f, 1.f, 60);
    EXPECT_EQ(sounds->Hisses(), 1) << "standing on the brakes hisses no more";
    Drive(4.f, 0.f, 60);
    Drive(0.f, 1.f, 60);
    EXPECT_EQ(sounds->Hisses(), 1) << "creeping up a metre is no halt";
    Drive(40.f, 0.f, 60);
    Drive(0.f, 1.f, 60);
    EXPECT_EQ(sounds->Hisses(), 2);
}

} // namespace
