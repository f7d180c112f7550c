// The HUD's controls and settings as a player meets them: the pedals and
// the steering on either side, the steering methods, the gear icon, the
// engine button's picture, the dashboard slide, the opacity steps, the
// pause, and every setting kept across a restart.

#include "HudFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundToolkit.h"
#include "engine/render/Application.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/GearLever.h"
#include "engine/vehicle/SteeringWheelControl.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Manager/EasySaveManager.h"

#include <vector>

using namespace hudtest;
using engine::Vector2;

namespace {

// Changes the HUD's controls and settings through its toggles, buttons and setters, then reads the
// outcome from the widgets, from static state such as the vehicle settings and the sound mute, and
// from the save store. HudFixture has run the HUD for half a second before a test body starts, so
// the stored settings, or their defaults, are already in force. Events such as OnReverse and
// OnQualitySet are static and outlast a Restart, so a subscriber can hear the next drive too, and
// must be taken off before the locals it captures are gone.
class DriveHudSettingsTest : public HudFixture {
protected:
    static Vector2 Anchor(const engine::Ref<engine::AnchoredRect>& r) { return r->anchorMin; }
    static Vector2 At(const engine::Ref<engine::AnchoredRect>& r) { return r->AnchoredPosition(); }
    // Gives null when the object or its rectangle is missing, so callers check the result before
    // they use it.
    engine::AnchoredRect* RectOf(const std::string& name) const {
        engine::SceneObject* o = canvas->FindChild(name);
        return o ? o->GetComponent<engine::AnchoredRect>() : nullptr;
    }
};

TEST_F(DriveHudSettingsTest, EachLayoutPutsTheControlsAtTheirCornersAndTheirNeighboursBesideThem) {
    struct Expected {
        bool reverse;
        Vector2 gasAnchor, gas, brakeAnchor, brake, directionAnchor, direction;
    };
    // Mirroring is more than a change of sign. The brake sits 123 from the left and the gas 343;
    // mirrored, the gas sits 123 from the right and the brake 343. The two distances change places
    // so that the brake stays left of the gas, while the heights 186.4 and 158.1 stay with their
    // pedals. The steering has no partner and simply goes from -220 to 220.
    const Expected layouts[] = {
        {false, {0, 0}, {343.f, 186.4f}, {0, 0}, {123.f, 158.1f}, {1, 0}, {-220.f, 227.f}},
        {true, {1, 0}, {-123.f, 186.4f}, {1, 0}, {-343.f, 158.1f}, {0, 0}, {220.f, 227.f}},
    };
    std::vector<bool> heard;
    UIManager::OnReverse.Subscribe(this, [&](bool b) { heard.push_back(b); });
    engine::AnchoredRect* lever = RectOf("Gear");
    engine::AnchoredRect* hazard = RectOf("Hazard");
    engine::AnchoredRect* left = RectOf("Sein kiri");
    engine::AnchoredRect* right = RectOf("Sein kanan");
    // The loop dereferences all four, so a renamed object must stop the test here.
    ASSERT_TRUE(lever && hazard && left && right);
    for (const Expected& e : layouts) {
        SCOPED_TRACE(e.reverse ? "mirrored" : "normal");
        hud->ToggleLeftRight(e.reverse);
        EXPECT_EQ(Anchor(hud->gasControl), e.gasAnchor);
        EXPECT_EQ(At(hud->gasControl), e.gas);
        EXPECT_EQ(Anchor(hud->brakeControl), e.brakeAnchor);
        EXPECT_EQ(At(hud->brakeControl), e.brake);
        EXPECT_EQ(Anchor(hud->directionControl), e.directionAnchor);
        EXPECT_EQ(At(hud->directionControl), e.direction);
        EXPECT_EQ(EasySaveManager::ReverseControl(), e.reverse);
        // The lever stays over the brake, the switches over the steering,
        // the left signal left of the right one.
        EXPECT_EQ(lever->anchorMin, hud->brakeControl->anchorMin);
        EXPECT_FLOAT_EQ(lever->AnchoredPosition().x, hud->brakeControl->AnchoredPosition().x);
        EXPECT_EQ(hazard->anchorMin, hud->directionControl->anchorMin);
        EXPECT_FLOAT_EQ(hazard->AnchoredPosition().x, hud->directionControl->AnchoredPosition().x);
        // Checked in both layouts because flipping the sign of each position would put the right
        // signal on the left.
        EXPECT_LT(left->AnchoredPosition().x, right->AnchoredPosition().x);
    }
    // Twice the mirrored layout: still mirrored, announced both times.
    heard.clear();
    hud->ToggleLeftRight(true);
    hud->ToggleLeftRight(true);
    // The argument is the layout wanted, not a request to flip, so a second true must not bring
    // the normal layout back. It is still announced, so listeners must cope with hearing the same
    // value twice.
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    EXPECT_EQ(Anchor(hud->gasControl), Vector2(1, 0));
    EXPECT_TRUE(hud->steeringWheel->Mirrored()) << "the wheel hears the layout";
    // The handler writes to the local `heard`, so it must not outlive this test.
    UIManager::OnReverse.Unsubscribe(this);
}

TEST_F(DriveHudSettingsTest, AFreshInstallPutsThePedalsOnTheRight) {
    EXPECT_EQ(Anchor(hud->gasControl), Vector2(1, 0));
    EXPECT_EQ(Anchor(hud->directionControl), Vector2(0, 0));
    // The first toggle of the pair stands for the mirrored layout and the second for the normal
    // one, so index 0 goes with a stored value of true.
    EXPECT_TRUE(hud->positionToggle[0]->IsOn());
    EXPECT_FALSE(hud->positionToggle[1]->IsOn());
    // The other toggle of the pair brings the normal layout.
    Choose(hud->positionToggle[1]);
    EXPECT_EQ(Anchor(hud->gasControl), Vector2(0, 0));
    EXPECT_FALSE(EasySaveManager::ReverseControl());
}

TEST_F(DriveHudSettingsTest, EachSteeringMethodSetsTheVehicleAndShowsItsControl) {
    struct Case {
        int method;
        bool wheel, tilt, buttonsShown, wheelShown;
    };
    // The buttons come last so that they must return after both the wheel and the tilt have hidden
    // them. Tilt shows neither control, so the two visibility flags are not simply opposites.
    const Case cases[] = {
        {1, true, false, false, true}, {2, false, true, false, false}, {0, false, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // The method number doubles as the index of its toggle and as the stored value, so
        // reordering the toggles would change what existing saves mean.
        Choose(hud->steerToggle[static_cast<std::size_t>(c.method)]);
        EXPECT_EQ(engine::VehicleSettings::useSteeringWheel, c.wheel);
        EXPECT_EQ(engine::VehicleSettings::useAccelerometer, c.tilt);
        EXPECT_EQ(EasySaveManager::SteerInput(), c.method);
        EXPECT_EQ(Shown(hud->steerButtonsGO), c.buttonsShown);
        EXPECT_EQ(Shown(hud->steeringWheel), c.wheelShown);
    }
}

TEST_F(DriveHudSettingsTest, SettingsSurviveARestart) {
    std::vector<int> qualities;
    // Subscribed once and kept across the Restart below, to catch what the second drive announces
    // while it starts.
    UIManager::OnQualitySet.Subscribe(this, [&](int q) { qualities.push_back(q); });
    Choose(hud->highGraphicToggle[2]);
    Choose(hud->muteSoundToggle);
    Choose(hud->spionToggle);
    Choose(hud->notifToggle, false);
    Choose(hud->steerToggle[1]);
    // A fresh install takes the first toggle, so choosing the second proves that the store, and
    // not the default, decides after the restart.
    Choose(hud->positionToggle[1]);
    Choose(hud->languageToggle[1]);
    // One entry only: the toggle that goes off as quality 2 is chosen must not announce a quality
    // of its own.
    EXPECT_EQ(qualities, (std::vector<int>{2}));

    // Emptied so that the next check sees only what the restarted drive announces.
    qualities.clear();
    // The fixture's hud, canvas, bus and wallet point at new objects from here on; a pointer
    // copied from them earlier would dangle.
    Restart();
    EXPECT_EQ(qualities, (std::vector<int>{2})) << "the stored quality is announced as the drive starts";
    EXPECT_TRUE(hud->highGraphicToggle[2]->IsOn());
    EXPECT_FALSE(hud->highGraphicToggle[1]->IsOn());
    EXPECT_TRUE(hud->muteSoundToggle->IsOn());
    // The toggle and the sound are checked apart, since a restored toggle does not by itself prove
    // that the sound was muted again.
    EXPECT_TRUE(engine::SoundToolkit::IsMuted());
    EXPECT_TRUE(hud->spionToggle->IsOn());
    EXPECT_FALSE(hud->notifToggle->IsOn());
    EXPECT_TRUE(hud->steerToggle[1]->IsOn());
    EXPECT_TRUE(engine::VehicleSettings::useSteeringWheel);
    EXPECT_TRUE(Shown(hud->steeringWheel));
    EXPECT_TRUE(hud->positionToggle[1]->IsOn());
    EXPECT_EQ(Anchor(hud->gasControl), Vector2(0, 0)) << "pedals on the left, as chosen";
    EXPECT_TRUE(hud->languageToggle[1]->IsOn());
    EXPECT_EQ(engine::StoredSettings::GetInt(EasySaveManager::LOCALIZATION, 0), 1);
    UIManager::OnQualitySet.Unsubscribe(this);
    // The mute is also held by the static SoundToolkit, so it is lifted here and not left to
    // whatever runs next.
    hud->SetMute(false);
}

TEST_F(DriveHudSettingsTest, AQualitySetterCalledWithFalseStoresAndAnnouncesNothing) {
    // The drive's start stored the quality it restored; start from none.
    engine::SaveStore::Delete(EasySaveManager::QUALITY);
    int heard = 0;
    UIManager::OnQualitySet.Subscribe(this, [&](int) { ++heard; });
    // False means that a quality is being left, not chosen. If it were stored, the toggle going
    // off could overwrite the quality just picked.
    hud->SetMediumQuality(false);
    hud->SetHighQuality(false);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(engine::SaveStore::Exists(EasySaveManager::QUALITY));
    hud->SetLowQuality(true);
    EXPECT_EQ(heard, 1);
    // Low is stored as 0, which a missing key might also read as, so the count above is what
    // proves that the setter acted.
    EXPECT_EQ(EasySaveManager::Quality(), 0);
    UIManager::OnQualitySet.Unsubscribe(this);
}

TEST_F(DriveHudSettingsTest, TheMuteClickIsHeardOnlyWhenUnmuting) {
    engine::SoundItem click;
    click.name = UIManager::CLICK_SOUND;
    // 4800 samples at 48000 a second make a click of 0.1 s, enough to be found playing right after
    // the setter returns.
    click.clips = {engine::AudioClip::FromFloat("click", std::vector<float>(4800, 0.2f), 1, 48000)};
    engine::SoundToolkit::Register(click);
    struct Step {
        bool mute;
        bool heardMuted;
    };
    std::vector<bool> announced;
    // Records whether the toolkit already agrees with the event, not the value announced. That is
    // why the list expected below is true twice, although the second step unmutes.
    UIManager::OnMute.Subscribe(this, [&](bool b) {
        // Whoever hears the event finds the mute already set.
        announced.push_back(b == engine::SoundToolkit::IsMuted());
    });
    // Both steps play the click; the mute decides whether it is heard. Unmuting comes last, which
    // also leaves the sound on after the test.
    for (const Step& s : {Step{true, true}, Step{false, false}}) {
        hud->SetMute(s.mute);
        EXPECT_TRUE(engine::SoundToolkit::IsPlaying(UIManager::CLICK_SOUND));
        EXPECT_EQ(engine::SoundToolkit::IsMuted(), s.heardMuted) << "the click sounds under the new mute";
        EXPECT_EQ(EasySaveManager::Mute(), s.mute);
        // Stopped so that the next step's check finds its own click and not the tail of this one.
        engine::SoundToolkit::Stop(UIManager::CLICK_SOUND);
    }
    EXPECT_EQ(announced, (std::vector<bool>{true, true}));
    // The handler holds a reference to the local `announced`, and the registered click belongs to
    // this test alone, so both are removed.
    UIManager::OnMute.Unsubscribe(this);
    engine::SoundToolkit::Unregister(UIManager::CLICK_SOUND);
}

TEST_F(DriveHudSettingsTest, TheGearIconFlipsWithEachReportAndReadsAGreenDWhenUpright) {
    engine::SceneObject* leverObject = canvas->FindChild("Gear")->FindChild("Gear lever");
    auto* lever = leverObject->GetComponent<engine::GearLever>();
    struct Step {
        engine::GearLever::ePosition to;
        float scaleY;
        const char* letter;
    };
    // Neutral and Drive share the upright green D, so going from one to the other must leave the
    // icon as it is. Reverse is entered from two different positions to show that the icon does
    // not drift out of step with the lever.
    const Step steps[] = {{engine::GearLever::ePosition::Reverse, -1.f, "R"},
                          {engine::GearLever::ePosition::Neutral, 1.f, "D"},
                          {engine::GearLever::ePosition::Drive, 1.f, "D"},
                          {engine::GearLever::ePosition::Reverse, -1.f, "R"},
                          {engine::GearLever::ePosition::Drive, 1.f, "D"}};
    for (const Step& s : steps) {
        lever->SetPosition(s.to);
        Run(FRAME);
        EXPECT_FLOAT_EQ(hud->gear->LocalScale().y, s.scaleY);
        EXPECT_EQ(hud->gearText->text, s.letter);
        // The letter turns with the icon, so it reads upright either way.
        auto* letterRect = hud->gearText->GetComponent<engine::AnchoredRect>();
        // The letter takes on the icon's scale, so in reverse it needs -1 of its own: -1 times -1
        // gives 1.
        EXPECT_FLOAT_EQ(letterRect->LocalScale().y * hud->gear->LocalScale().y, 1.f);
        const engine::Color expected = s.scaleY > 0 ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1);
        EXPECT_EQ(hud->gearText->color, expected);
    }
    // Two calls give back what was shown before them.
    UIManager::ReverseGearIcon();
    // ReverseGearIcon flips whatever is shown and does not look at the lever, so only an even
    // number of calls brings the D back.
    UIManager::ReverseGearIcon();
    EXPECT_EQ(hud->gearText->text, "D");
    EXPECT_FLOAT_EQ(hud->gear->LocalScale().y, 1.f);
}

TEST_F(DriveHudSettingsTest, TheOpacityStepsGoHalfThenInvisibleThenFullAgain) {
    engine::DashboardButton* eye = ButtonNamed("Opacity");
    // Starting from full, four taps go once round the three steps and into the next round; the
    // last 0.5 shows that the cycle repeats.
    for (float expected : {0.5f, 0.f, 1.f, 0.5f}) {
        Tap(eye);
        EXPECT_FLOAT_EQ(hud->hudGroup->alpha, expected);
    }
}

TEST_F(DriveHudSettingsTest, TheEngineButtonShowsTheEnginesStateOnlyOnceItHadTimeToChange) {
    engine::VehicleController* v = bus->vehicle.Get();
    ASSERT_TRUE(v->engineRunning);
    // A copy of the sprite, kept to compare with once the button's picture may have changed.
    const engine::Sprite before = hud->powerBtnImg->sprite;
    Tap(canvas->FindChild("Engine")->GetComponent<engine::Button>());
    EXPECT_FALSE(v->engineRunning) << "the engine stops at the tap";
    Run(1.f);
    EXPECT_EQ(hud->powerBtnImg->sprite, before) << "1 s after the tap";
    // Makes 1.6 s since the tap, so the picture must change somewhere between 1 s and 1.6 s.
    Run(0.6f);
    // The picture shows what a tap would do, not the present state: powerOn while the engine is
    // stopped, powerOff while it runs.
    EXPECT_EQ(hud->powerBtnImg->sprite, hud->powerOn) << "stopped: the button offers to start it";
    // Starting takes its cranking time, inside the picture's wait.
    ASSERT_LT(v->engine.startDuration, UIManager::POWER_IMAGE_DELAY);
    Tap(canvas->FindChild("Engine")->GetComponent<engine::Button>());
    Run(1.f);
    EXPECT_EQ(hud->powerBtnImg->sprite, hud->powerOn) << "still cranking";
    Run(0.6f);
    EXPECT_TRUE(v->engineRunning);
    EXPECT_EQ(hud->powerBtnImg->sprite, hud->powerOff);
}

TEST_F(DriveHudSettingsTest, TheDashboardSlidesOutOfSightAndBack) {
    auto* rect = hud->dashboardGO->GetComponent<engine::AnchoredRect>();
    // Comes on top of the half second the fixture has run. The resting height is read next, and a
    // value taken in mid-slide would spoil both comparisons below.
    Run(1.2f); // it slides in as the drive starts
    const float shown = rect->AnchoredPosition().y;
    Tap(ButtonNamed("Dashboard toggle"));
    Run(0.5f);
    EXPECT_LT(rect->AnchoredPosition().y, shown - 150.f) << "slid down";
    // The driver's-view badge is the dashboard's opposite: it shows while the dashboard is away
    // and goes when it returns.
    EXPECT_TRUE(Shown(hud->supirIndicatorGO));
    Tap(ButtonNamed("Dashboard toggle"));
    Run(0.5f);
    // The slide must end exactly where it began, or repeated toggling would make the dashboard
    // creep.
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, shown);
    EXPECT_FALSE(Shown(hud->supirIndicatorGO));
}

TEST_F(DriveHudSettingsTest, LosingTheFocusPausesAndOpensTheOptionsWhetherPausedOrNot) {
    for (bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore ? "already paused" : "driving");
        // Focus is given first so that taking it away below is a real change on both passes.
        engine::Application::SetFocused(true);
        if (pausedBefore) Tap(ButtonNamed("Pause"));
        // Confirms the starting point: the options are open only on the pass that paused
        // beforehand.
        EXPECT_EQ(Shown(hud->optionGO), pausedBefore);
        engine::Application::SetFocused(false);
        // Losing the focus must set the pause, not toggle it; a toggle would set an already paused
        // game driving again behind the player's back.
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), UIManager::PAUSED_TIME_SCALE);
        EXPECT_TRUE(Shown(hud->optionGO));
        engine::Application::SetFocused(true);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), UIManager::PAUSED_TIME_SCALE)
            << "coming back leaves the player in the options";
        // The options' resume, or the pause button again, drives on.
        Tap(ButtonNamed("Pause"));
        // Each pass ends driving with the options closed, which the second pass needs so that its
        // own tap pauses and does not resume.
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
        EXPECT_FALSE(Shown(hud->optionGO));
    }
}

} // namespace
