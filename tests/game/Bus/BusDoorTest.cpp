// The passenger door: what opening and closing it do, in which order, as
// the stop or terminal that offered it, the conductor and the HUD hear it.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSprites.h"
#include "game/CheckSpeed/TriggerCheckSpeed.h"
#include "game/Essentials/AdMobController.h"
#include "game/Manager/UIManager.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gametest;

namespace {

// Builds a bus with a door, button, HUD, banner and stop, and writes a line for each listener as
// it is called. The order of the lines and the state in each show at which point of ToggleDoor a
// listener runs, which a check made afterwards could not.
class BusDoorTest : public DriveFixture {
protected:
    BusDoorTest() : b(MakeBus()) {
        // One state serves both directions: its speed is read from a parameter, 1 to swing open
        // and -1 to swing shut. The clip lasts a second, so normalized time equals seconds.
        auto swing = engine::AnimationClip::Create(BusElementAssistant::DOOR_STATE);
        swing->SetLength(1.f);
        auto controller = engine::AnimatorController::Create();
        controller->AddParameter(BusElementAssistant::DOOR_SPEED, engine::eParameterType::Float, 1.f);
        controller->AddState("Idle", nullptr);
        controller->AddState(BusElementAssistant::DOOR_STATE, swing).speedParameter =
            BusElementAssistant::DOOR_SPEED;
        door = engine::SceneObject::Create("Door", b.root)->AddComponent<engine::Animator>();
        door->SetController(controller);
        b.bus->doorAnim = door;
        button = engine::SceneObject::Create("Door button");
        b.bus->doorButton = button;

        hud = engine::SceneObject::Create("HUD")->AddComponent<UIManager>();
        hud->doorBtnImg = engine::SceneObject::Create("Door icon")->AddComponent<engine::UiImage>();
        // Two different sprites, because Heard tells the button's images apart by their names.
        hud->doorOpen = engine::UiSprites::Rounded();
        hud->doorClose = engine::UiSprites::Circle();
        ads = engine::SceneObject::Create("Ads")->AddComponent<AdMobController>();
        stop = engine::SceneObject::Create("Halte")->AddComponent<TriggerCheckSpeed>();

        // Stands in for the conductor, who is told through these two events.
        BusElementAssistant::OnBusDoorOpen.Subscribe(this, [this] { Heard("conductor steps down"); });
        BusElementAssistant::OnBusDoorClose.Subscribe(this, [this] { Heard("conductor climbs in"); });
    }
    // The events are static and outlive the test, while their callbacks hold `this`. Left
    // subscribed, they would be called on a destroyed fixture by the next test that moves a door.
    ~BusDoorTest() override {
        BusElementAssistant::OnBusDoorOpen.Unsubscribe(this);
        BusElementAssistant::OnBusDoorClose.Unsubscribe(this);
        BusElementAssistant::OnDoorOpen.Clear();
    }

    // What the bus shows at the moment something hears of the door.
    void Heard(const std::string& what) {
        const engine::VehicleController& v = *b.vehicle;
        // One test destroys the HUD and still opens the door, so a missing HUD must be asked for
        // before its image is read.
        const char* image = !hud                                                      ? "none"
                            : hud->doorBtnImg->sprite.Name() == hud->doorClose.Name() ? "close"
                                                                                      : "open";
        lines.push_back(what + " | view " + std::to_string(b.cam->CurrentView()) + ", button " +
                        (button->ActiveSelf() ? "shown" : "hidden") + ", image " + image + ", control " +
                        (v.canControl ? "on" : "off"));
    }

    // The stop offers the door: its level-wired listener and the
    // passengers waiting this time.
    void Offer() {
        // Added at run time, so closing the door takes it off again; a listener added with
        // AddSceneListener stays. Set then names the stop as the owner of the event, and the
        // button is shown last.
        stop->OnBusStop.AddListener(this, [this] { Heard("passengers board"); });
        BusElementAssistant::OnDoorOpen.Set(*stop, stop->OnBusStop);
        BusElementAssistant::ToggleDoorButton(true);
    }

    Bus b;
    engine::Animator* door = nullptr;
    engine::SceneObject* button = nullptr;
    // A Ref becomes null once the HUD is destroyed, which Heard relies on. The plain pointers
    // beside it do not, so a test must not use them after destroying what they point to.
    engine::Ref<UIManager> hud;
    AdMobController* ads = nullptr;
    TriggerCheckSpeed* stop = nullptr;
    std::vector<std::string> lines;
};

class DoorViewTest : public BusDoorTest, public ::testing::WithParamInterface<int> {};

// One full opening and closing, run from each starting view. The view before matters because the
// door takes the camera to its own view and must later give back exactly this one.
TEST_P(DoorViewTest, OpensInTheDoorViewHoldingTheBusAndClosesBackToTheViewBefore) {
    const int before = GetParam();
    const std::string was = std::to_string(before);
    b.cam->SwitchView(before);
    stop->OnBusStop.AddSceneListener([this] { Heard("the stop's own reaction"); });
    Offer();
    ads->CreateBannerView();
    // Released first, so the full brake found after opening must come from the door.
    b.vehicle->brakeInput = 0.f;

    BusElementAssistant::ToggleDoor();
    EXPECT_TRUE(BusElementAssistant::DoorOpen());
    // All three lines still read "control on": control is taken away after the last listener has
    // run, as the check on canControl below shows. The view and the image change between the
    // stop's listeners and the conductor.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "the stop's own reaction | view " + was + ", button shown, image open, control on",
                         "passengers board | view " + was + ", button shown, image open, control on",
                         "conductor steps down | view 3, button shown, image close, control on",
                     }))
        << "the stop hears first, in the view before; the conductor in the door view";
    // The earlier view is kept in camID, from which closing can restore it.
    EXPECT_EQ(b.bus->camID, before);
    EXPECT_EQ(b.vehicle->brakeInput, 1.f);
    EXPECT_TRUE(b.vehicle->throttleCut);
    EXPECT_FALSE(b.vehicle->canControl);
    const engine::AnimatorStateInfo opening = door->GetCurrentStateInfo(0);
    EXPECT_TRUE(opening.IsName(BusElementAssistant::DOOR_STATE));
    EXPECT_FLOAT_EQ(opening.normalizedTime, 0.f);
    EXPECT_FLOAT_EQ(door->GetFloat(BusElementAssistant::DOOR_SPEED), 1.f);
    EXPECT_TRUE(ads->BannerShown()) << "loading the banner shows none and takes none away";

    // Leaves only what closing reports to be compared.
    lines.clear();
    // Only half of the one-second swing has played when the door is told to close.
    Run(0.5f);
    BusElementAssistant::ToggleDoor();
    EXPECT_FALSE(BusElementAssistant::DoorOpen());
    // Here control is still off, so it is given back after the conductor has been told.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "conductor climbs in | view " + was + ", button hidden, image open, control off",
                     }))
        << "the view, the button and the image are back before the conductor climbs in";
    EXPECT_EQ(stop->OnBusStop.AddedListenerCount(), 0u) << "the waiting passengers are no longer attached";
    EXPECT_EQ(stop->OnBusStop.ListenerCount(), 1u) << "the stop's own reaction stays";
    EXPECT_TRUE(b.vehicle->canControl);
    EXPECT_FALSE(b.vehicle->throttleCut);
    EXPECT_EQ(b.vehicle->brakeInput, 1.f) << "the player's controls write the brake from here";
    const engine::AnimatorStateInfo closing = door->GetCurrentStateInfo(0);
    EXPECT_TRUE(closing.IsName(BusElementAssistant::DOOR_STATE));
    // The closing swing starts from 1 although the opening had only got to about 0.5, so the door
    // jumps to fully open before it swings shut.
    EXPECT_FLOAT_EQ(closing.normalizedTime, 1.f) << "the swing played back from its end";
    EXPECT_FLOAT_EQ(door->GetFloat(BusElementAssistant::DOOR_SPEED), -1.f);
    EXPECT_FALSE(ads->BannerShown());
}

INSTANTIATE_TEST_SUITE_P(FromEachView, DoorViewTest,
                         ::testing::Values(engine::VehicleCamera::VIEW_TOP, engine::VehicleCamera::VIEW_CABIN,
                                           engine::VehicleCamera::VIEW_SIDE),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the number is put straight after the word.
                             return "view" + std::to_string(info.param);
                         });

TEST_F(BusDoorTest, OpeningAgainWithoutANewOfferBoardsNobody) {
    stop->OnBusStop.AddSceneListener([this] { Heard("the stop's own reaction"); });
    Offer();
    // Opens with the passengers attached, then closes, which takes them off. The third toggle
    // opens again with no Offer in between, so the stop's own listener and the conductor are the
    // two left to hear it.
    BusElementAssistant::ToggleDoor();
    BusElementAssistant::ToggleDoor();
    lines.clear();
    BusElementAssistant::ToggleDoor();
    ASSERT_EQ(lines.size(), 2u);
    // Compares the part before " |", as the view and the rest of the line do not matter here.
    EXPECT_EQ(lines[0].substr(0, lines[0].find(" |")), "the stop's own reaction");
    EXPECT_EQ(lines[1].substr(0, lines[1].find(" |")), "conductor steps down");
}

TEST_F(BusDoorTest, ADoorOfferedByAStopThatIsGoneOpensOnNothing) {
    Offer();
    engine::SceneObject::Destroy(&stop->Owner());
    // The destroyed stop is gone only once a frame has run.
    Run(FRAME);
    // The offer does not keep hold of a stop that no longer exists: Get gives null, so ToggleDoor
    // finds no event to raise and carries on with the rest.
    EXPECT_EQ(BusElementAssistant::OnDoorOpen.Get(), nullptr);
    BusElementAssistant::ToggleDoor();
    EXPECT_TRUE(BusElementAssistant::DoorOpen());
    ASSERT_EQ(lines.size(), 1u) << "only the conductor hears of it";
    EXPECT_EQ(lines[0].substr(0, lines[0].find(" |")), "conductor steps down");
    BusElementAssistant::ToggleDoor();
    EXPECT_FALSE(BusElementAssistant::DoorOpen());
    EXPECT_TRUE(b.vehicle->canControl);
}

TEST_F(BusDoorTest, ADoorWithoutItsHudAdvertsOrSwingStillOpensAndCloses) {
    // From here on `ads` and `door` point at destroyed objects and are not touched again, while
    // `hud` turns null.
    engine::SceneObject::Destroy(&hud->Owner());
    engine::SceneObject::Destroy(&ads->Owner());
    engine::SceneObject::Destroy(&door->Owner());
    Run(FRAME);
    BusElementAssistant::ToggleDoor();
    EXPECT_TRUE(BusElementAssistant::DoorOpen());
    // The camera and the player's control must still work, since losing the decoration must not
    // leave the bus held at the stop.
    EXPECT_EQ(b.cam->CurrentView(), BusElementAssistant::DOOR_VIEW);
    BusElementAssistant::ToggleDoor();
    EXPECT_FALSE(BusElementAssistant::DoorOpen());
    EXPECT_TRUE(b.vehicle->canControl);
}

} // namespace
