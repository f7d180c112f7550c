#include "game/EnvironmentElement/TrafficLamp.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextMesh.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace gametest;

namespace {

// A lamp with two heads, its volume and, if asked, its label; what it
// shows after each tick is read as one letter per second: R red, G green,
// and a y beside it while yellow is on.
class TrafficLampTest : public DriveFixture {
protected:
    TrafficLamp* MakeLamp(float red, float green, bool startRed, float startCountDown = 0.f,
                          bool cycles = true, bool label = false) {
        engine::SceneObject* root = engine::SceneObject::Create("Lamp");
        root->SetActive(false);
        lamp = root->AddComponent<TrafficLamp>();
        lamp->lampCollider = engine::SceneObject::Create("Volume", root);
        for (int head = 0; head < 2; ++head) {
            const std::string n = std::to_string(head);
            lamp->redLights.emplace_back(engine::SceneObject::Create("Red" + n, root));
            lamp->yellowLights.emplace_back(engine::SceneObject::Create("Yellow" + n, root));
            lamp->greenLights.emplace_back(engine::SceneObject::Create("Green" + n, root));
        }
        lamp->redLightDuration = red;
        lamp->greenLightDuration = green;
        lamp->isRed = startRed;
        lamp->startCountDown = startCountDown;
        lamp->isCountDown = cycles;
        if (label)
            lamp->debugLabel = engine::SceneObject::Create("Label", root)->AddComponent<engine::TextMesh>();
        root->SetActive(true);
        return lamp;
    }

    static bool On(const engine::Ref<engine::SceneObject>& o) { return o->ActiveSelf(); }

    // The lamp's face now; every head must agree, and the volume with red.
    std::string Face() const {
        std::string face;
        for (std::size_t i = 0; i < lamp->redLights.size(); ++i) {
            std::string head = On(lamp->redLights[i]) && !On(lamp->greenLights[i])   ? "R"
                               : On(lamp->greenLights[i]) && !On(lamp->redLights[i]) ? "G"
                                                                                     : "?";
            if (On(lamp->yellowLights[i])) head += "y";
            if (i == 0)
                face = head;
            else
                EXPECT_EQ(head, face) << "head " << i << " out of step";
        }
        EXPECT_EQ(On(lamp->lampCollider), face[0] == 'R') << "the volume is on exactly while red";
        return face;
    }

    // The face after each of `ticks` seconds, space separated.
    std::string Play(int ticks) {
        std::string seen;
        for (int t = 1; t <= ticks; ++t) {
            Run(1.f);
            seen += (t > 1 ? " " : "") + Face();
        }
        return seen;
    }

    TrafficLamp* lamp = nullptr;
};

TEST_F(TrafficLampTest, PhasesCountWholeTicksWithYellowInTheLastSecondOfEach) {
    struct Case {
        const char* what;
        float red, green;
        bool startRed;
        float startCountDown;
        std::string faces; // after ticks 1, 2, ...
    };
    const std::vector<Case> cases{
        {"red 10 s, green 8 s", 10.f, 8.f, true, 0.f, "R R R R R R R R Ry G G G G G G G Gy R R"},
        {"starting green", 3.f, 4.f, false, 0.f, "G G Gy R R Ry G"},
        {"a first red cut to 3 s, then whole phases", 5.f, 2.f, true, 3.f, "R Ry G Gy R R R R Ry G"},
        {"2.5 s phases: yellow from the first tick, over at the third", 2.5f, 2.5f, true, 0.f,
         "Ry Ry G Gy Gy R"},
    };
    for (const Case& c : cases) {
        MakeLamp(c.red, c.green, c.startRed, c.startCountDown);
        Run(FRAME); // the first frame: before the first tick
        EXPECT_EQ(Face(), c.startRed ? "R" : "G") << c.what;
        const int ticks = static_cast<int>(std::count(c.faces.begin(), c.faces.end(), ' ')) + 1;
        EXPECT_EQ(Play(ticks), c.faces) << c.what;
        engine::SceneObject::Destroy(&lamp->Owner());
        Run(FRAME);
    }
}

TEST_F(TrafficLampTest, ALampThatDoesNotCycleKeepsItsFirstPhase) {
    for (bool red : {true, false}) {
        MakeLamp(1.f, 1.f, red, 0.f, /*cycles=*/false);
        const std::string face = red ? "R" : "G";
        EXPECT_EQ(Play(5), face + " " + face + " " + face + " " + face + " " + face);
        engine::SceneObject::Destroy(&lamp->Owner());
        Run(FRAME);
    }
}

TEST_F(TrafficLampTest, TheLabelSaysTheColourAndALampWithoutOneStillCycles) {
    MakeLamp(2.f, 2.f, true, 0.f, true, /*label=*/true);
    Run(FRAME);
    EXPECT_EQ(lamp->debugLabel->Text(), "Merah");
    Run(2.f);
    EXPECT_EQ(lamp->debugLabel->Text(), "Hijau");
    engine::SceneObject::Destroy(&lamp->Owner());

    MakeLamp(2.f, 2.f, true);
    EXPECT_EQ(Play(3), "Ry G Gy");
}

// Switched off, a lamp keeps its phase and time left; switched on again
// it puts its volume back to match and counts on from there.
TEST_F(TrafficLampTest, ADisabledLampKeepsItsPhaseAndTimeLeft) {
    MakeLamp(4.f, 4.f, true);
    Play(2);
    lamp->SetEnabled(false);
    lamp->lampCollider->SetActive(false); // something else switched the volume off meanwhile
    Run(10.f);
    EXPECT_FLOAT_EQ(lamp->lightDuration, 2.f);
    lamp->SetEnabled(true);
    EXPECT_TRUE(On(lamp->lampCollider));
    EXPECT_EQ(Play(3), "Ry G G");
}

} // namespace
