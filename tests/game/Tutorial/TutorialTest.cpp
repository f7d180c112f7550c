// The tutorial's steps: an action step lifts the brake (and for reversing
// the gear lever) over the overlay until the brake is pressed, then puts
// them back; every step runs once; a zone starts its step only for the bus.

#include "engine/core/SceneObject.h"
#include "engine/ui/Scrollbar.h"
#include "engine/vehicle/DashboardButton.h"
#include "game/Tutorial/TutorialManager.h"
#include "game/Tutorial/TutorialTrigger.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gametest;

namespace {

// Builds a small HUD around a TutorialManager and checks which controls change parent and which
// events are raised as a step starts and ends. The constructor hands the manager its brake, lever
// and overlay before a step can run, then puts a listener on eight of its events that appends a
// name to the raised list. A test starts a step, clicks the brake by invoking its onClick, and
// compares the list and the parents. The list has to be cleared between steps for an exact
// comparison.
class TutorialTest : public DriveFixture {
protected:
    TutorialTest() {
        hud = engine::SceneObject::Create("HUD");
        brake = engine::SceneObject::Create("Brake", hud)->AddComponent<engine::DashboardButton>();
        gearFrame = engine::SceneObject::Create("Gear", hud);
        // The manager is given the lever but lifts the frame around it, so the tests look at the
        // frame's parent.
        lever = engine::SceneObject::Create("Gear lever", gearFrame)->AddComponent<engine::Scrollbar>();
        overlay = engine::SceneObject::Create("Tutorial", hud);
        tutorial = engine::SceneObject::Create("Tutorial manager")->AddComponent<TutorialManager>();
        tutorial->brakeBtn = brake;
        tutorial->gearScroll = lever;
        tutorial->tutGO = overlay;
        // Each listener takes its own std::string copy of the name, because the loop's variables
        // are gone by the time an event is raised.
        for (auto [event, name] : std::vector<std::pair<engine::SceneEvent<>*, const char*>>{
                 {&tutorial->OnTrafficLamp, "lamp"},
                 {&tutorial->OnTrafficLampFinish, "lamp done"},
                 {&tutorial->OnHalte, "halte"},
                 {&tutorial->OnHalteFinish, "halte done"},
                 {&tutorial->OnBensin, "bensin"},
                 {&tutorial->OnSPBU, "spbu"},
                 {&tutorial->OnDeadEnd, "dead end"},
                 {&tutorial->OnDeadEndFinish, "dead end done"}})
            event->AddSceneListener([this, name = std::string(name)] { raised.push_back(name); });
    }
    using Names = std::vector<std::string>;

    engine::SceneObject* hud = nullptr;
    engine::DashboardButton* brake = nullptr;
    engine::SceneObject* gearFrame = nullptr;
    engine::Scrollbar* lever = nullptr;
    engine::SceneObject* overlay = nullptr;
    TutorialManager* tutorial = nullptr;
    Names raised;
};

TEST_F(TutorialTest, ActionStepsLiftTheirControlsUntilTheBrakeIsPressedAndRunOnce) {
    // The start and done lambdas capture nothing, so they convert to plain function pointers and
    // one loop can drive all three steps.
    struct Step {
        const char* name;
        void (*start)(TutorialManager&);
        bool (*done)(const TutorialManager&);
        bool lever;
    } steps[] = {
        {"lamp", [](TutorialManager& t) { t.TrafficLampTutorial(); },
         [](const TutorialManager& t) { return t.trafficTut; }, false},
        {"halte", [](TutorialManager& t) { t.HalteTutorial(); },
         [](const TutorialManager& t) { return t.halteTut; }, false},
        {"dead end", [](TutorialManager& t) { t.MundurTutorial(); },
         [](const TutorialManager& t) { return t.mundurTut; }, true},
    };
    int wired = 0;
    brake->onClick.AddSceneListener([&] { ++wired; });
    for (const Step& s : steps) {
        raised.clear();
        s.start(*tutorial);
        EXPECT_EQ(raised, Names{s.name});
        EXPECT_EQ(brake->Owner().Parent(), overlay) << s.name;
        EXPECT_EQ(gearFrame->Parent(), s.lever ? overlay : hud) << s.name;
        // Starting does not count as doing: the flag is set only by the press.
        EXPECT_FALSE(s.done(*tutorial));

        brake->onClick.Invoke();
        EXPECT_EQ(raised, (Names{s.name, std::string(s.name) + " done"}));
        EXPECT_TRUE(s.done(*tutorial));
        EXPECT_EQ(brake->Owner().Parent(), hud) << s.name;
        EXPECT_EQ(gearFrame->Parent(), hud) << s.name;

        // A brake listener left over from the first run would show up in the emptied list as a
        // second done event.
        raised.clear();
        s.start(*tutorial);
        brake->onClick.Invoke();
        EXPECT_EQ(raised, Names{}) << s.name << ": a finished step does nothing again";
        EXPECT_EQ(brake->Owner().Parent(), hud);
    }
    // Three steps with two clicks each; the count would fall short if ending a step cleared the
    // brake's whole listener list.
    EXPECT_EQ(wired, 6) << "the brake's own listeners stay through the steps";
}

TEST_F(TutorialTest, StepsWithoutAnActionShowOnceAndLeaveTheBrakeAlone) {
    tutorial->BensinTutorial();
    tutorial->BensinTutorial();
    tutorial->SPBUTutorial();
    tutorial->SPBUTutorial();
    EXPECT_EQ(raised, (Names{"bensin", "spbu"}));
    EXPECT_EQ(brake->Owner().Parent(), hud);
}

TEST_F(TutorialTest, AZoneStartsItsStepOnlyForTheTaggedCollider) {
    engine::SceneObject* zone = engine::SceneObject::Create("Halte tutorial");
    auto* trigger = zone->AddComponent<TutorialTrigger>();
    trigger->onTrigger.AddSceneListener([this] { tutorial->HalteTutorial(); });
    // The handler is called directly, without physics. The wrong tag goes first, so the empty list
    // proves it was ignored and not that the step had been used up.
    trigger->OnTriggerEnter(Touching("Traffic"));
    EXPECT_EQ(raised, Names{});
    trigger->OnTriggerEnter(Touching("Player"));
    EXPECT_EQ(raised, Names{"halte"});
}

} // namespace
