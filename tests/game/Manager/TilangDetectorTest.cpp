#include "game/Manager/TilangDetector.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundToolkit.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/AI/Waypoint.h"
#include "game/HumanNPC/NPCAnimation.h"
#include "game/HumanNPC/PoliceBehaviour.h"
#include "game/Manager/GameManager.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gametest;
using engine::SoundToolkit;

namespace {

std::shared_ptr<engine::AnimatorController> OfficerController() {
    static const auto controller = [] {
        auto c = engine::AnimatorController::Create();
        for (const char* state : {"Stand", "Walk"}) {
            auto clip = engine::AnimationClip::Create(state, true);
            clip->SetLength(1.f);
            c->AddState(state, clip);
        }
        return c;
    }();
    return controller;
}

// A bus with its driver's window and, in its ticket props, the officer;
// the hub; the two detectors; and the ticket spot 40 m up the road on the
// kerb, turned to face south-west.
class TilangDetectorTest : public DriveFixture {
protected:
    TilangDetectorTest() : b(MakeBus()) {
        engine::AudioConfig config;
        config.output = engine::eAudioOutput::Null;
        engine.AddSystem<engine::AudioSystem>(config);
        SoundToolkit::UnregisterAll();
        engine::SoundItem whistle;
        whistle.name = "Police_Peluit";
        whistle.category = "Police";
        whistle.clips = {engine::AudioClip::FromFloat("whistle", std::vector<float>(48000, 0.1f), 1, 48000)};
        SoundToolkit::Register(whistle);

        engine::SceneObject* window = engine::SceneObject::Create("Driver window", b.root);
        window->GetTransform().SetLocalPosition({2.2f, 0.f, 4.5f});
        b.bus->driverSeat = window->AddComponent<Waypoint>();
        engine::SceneObject* officer = engine::SceneObject::Create("Officer", b.tilangScene);
        officer->GetTransform().SetLocalPosition({4.2f, 0.f, 3.5f}); // 4.5 m ahead of the window
        officer->AddComponent<engine::Animator>()->SetController(OfficerController());
        auto* anim = officer->AddComponent<NPCAnimation>();
        anim->clipName = {"Stand", "Walk"};
        police = officer->AddComponent<PoliceBehaviour>();
        police->anim = anim;
        b.cam->SwitchView(1);

        engine::SceneObject::Create("GameManager")->AddComponent<GameManager>();
        spot = engine::SceneObject::Create("Tilang spot");
        spot->GetTransform().SetPosition({-1.5f, 0.2f, 40.f});
        spot->GetTransform().SetRotation(engine::Math::LookRotation({0.f, 1.f, 0.f}, {-1.f, 0.f, -1.f}));
        entry = Detector(true);
        exit = Detector(false);
        for (auto [event, line] : {std::pair{&GameManager::OnTransactionStart, "transaction start"},
                                   std::pair{&GameManager::OnTransactionEnd, "transaction end"},
                                   std::pair{&GameManager::OnTilangStart, "fine"},
                                   std::pair{&GameManager::OnTilangEnd, "tilang end"}}) {
            const std::string text = line;
            event->Subscribe(this, [this, text] { hub.push_back(text); });
        }
    }
    ~TilangDetectorTest() override {
        for (auto* event : {&GameManager::OnTransactionStart, &GameManager::OnTransactionEnd,
                            &GameManager::OnTilangStart, &GameManager::OnTilangEnd})
            event->Unsubscribe(this);
        GameManager::masukTilangArea = false;
        SoundToolkit::UnregisterAll();
    }

    TilangDetector* Detector(bool isEnter) {
        engine::SceneObject* o = engine::SceneObject::Create(isEnter ? "Entry" : "Exit", b.root);
        o->SetActive(false);
        auto* d = o->AddComponent<TilangDetector>();
        d->isEnter = isEnter;
        d->tilangSpot = spot;
        d->OnPlayerEnter.AddSceneListener(
            [this, isEnter] { playerEvents.push_back(isEnter ? "enter+" : "exit+"); });
        d->OnPlayerExit.AddSceneListener(
            [this, isEnter] { playerEvents.push_back(isEnter ? "enter-" : "exit-"); });
        o->SetActive(true);
        return d;
    }

    bool Held() const {
        return b.vehicle->brakeInput == 1.f && b.vehicle->throttleCut && !b.vehicle->canControl;
    }
    engine::Vector3 BusAt() const { return b.root->GetTransform().Position(); }

    Bus b;
    PoliceBehaviour* police = nullptr;
    engine::SceneObject* spot = nullptr;
    TilangDetector* entry = nullptr;
    TilangDetector* exit = nullptr;
    std::vector<std::string> hub;
    std::vector<std::string> playerEvents;
};

// Which detector hears what: an entry detector only volumes entering it,
// an exit detector only volumes leaving it, and of those only red-phase
// volumes count for the ticket, while the bus's own tag still raises the
// player events of the side the detector hears.
TEST_F(TilangDetectorTest, EachDetectorHearsItsOwnSideAndOnlyRedPhaseVolumesCount) {
    struct Case {
        const char* what;
        bool entryDetector;
        bool entering;
        const char* tag;
        bool noted;   // masukTilangArea afterwards (starting clear, or set for exits)
        bool stopped; // the bus held and the whistle blown
        std::vector<std::string> player;
    };
    const std::vector<Case> cases{
        {"a red volume entering the entry detector", true, true, "TrafficLamp", true, false, {}},
        {"a red volume leaving the entry detector", true, false, "TrafficLamp", false, false, {}},
        {"a red volume leaving the exit detector", false, false, "TrafficLamp", true, true, {}},
        {"a red volume entering the exit detector", false, true, "TrafficLamp", false, false, {}},
        {"anything else entering the entry detector", true, true, "Untagged", false, false, {}},
        {"anything else leaving the exit detector", false, false, "Untagged", true, false, {}},
        {"the bus entering the entry detector", true, true, "Player", false, false, {"enter+"}},
        {"the bus leaving the exit detector", false, false, "Player", true, false, {"exit-"}},
        {"the bus leaving the entry detector", true, false, "Player", false, false, {}},
    };
    for (const Case& c : cases) {
        // An exit is judged with the note standing; an entry starts without it.
        GameManager::masukTilangArea = !c.entering && !c.entryDetector;
        b.vehicle->brakeInput = 0.f;
        b.vehicle->throttleCut = false;
        b.vehicle->canControl = true;
        SoundToolkit::StopAll();
        exit->CancelAllInvokes();
        playerEvents.clear();
        TilangDetector* d = c.entryDetector ? entry : exit;
        engine::Collider& other = Touching(c.tag);
        engine::LogCapture log;
        if (c.entering)
            d->OnTriggerEnter(other);
        else
            d->OnTriggerExit(other);
        EXPECT_EQ(GameManager::masukTilangArea, c.noted) << c.what;
        EXPECT_EQ(log.Count("register player"), c.noted && c.entering ? 1u : 0u) << c.what;
        EXPECT_EQ(Held(), c.stopped) << c.what;
        EXPECT_EQ(SoundToolkit::IsPlaying("Police_Peluit"), c.stopped) << c.what;
        EXPECT_EQ(exit->IsInvoking(&TilangDetector::Tilang), c.stopped) << c.what;
        EXPECT_EQ(playerEvents, c.player) << c.what;
    }
}

TEST_F(TilangDetectorTest, ARedVolumeLeavingWithoutTheNoteDoesNothing) {
    exit->OnTriggerExit(Touching("TrafficLamp"));
    EXPECT_FALSE(Held());
    EXPECT_FALSE(exit->IsInvoking(&TilangDetector::Tilang));
}

// The whole ticket: the note on the way in; on the way out the whistle
// and the bus held where it is for 3 s; then the bus at the ticket spot,
// the balance, the door view, the officer walking up 2 m a frame; 3 s
// later the fine; the HUD's settling (played here through the hub) gives
// the bus back.
TEST_F(TilangDetectorTest, TheTicketFromTheRedLightToTheRelease) {
    entry->OnTriggerEnter(Touching("TrafficLamp"));
    b.root->GetTransform().SetPosition({0.f, 0.5f, 12.f});
    exit->OnTriggerExit(Touching("TrafficLamp"));
    EXPECT_TRUE(Held());
    EXPECT_TRUE(SoundToolkit::IsPlaying("Police_Peluit"));

    Run(3.f - FRAME);
    EXPECT_EQ(BusAt(), engine::Vector3(0.f, 0.5f, 12.f)) << "stands for 3 s where it stopped";
    EXPECT_TRUE(hub.empty());
    Run(FRAME);
    EXPECT_EQ(BusAt(), spot->GetTransform().Position());
    EXPECT_LT(engine::Math::Angle(b.root->GetTransform().Forward(), spot->GetTransform().Up()), 0.1f)
        << "facing the way the spot's up axis points";
    EXPECT_LT(engine::Math::Angle(b.root->GetTransform().Up(), engine::Math::UP), 0.1f);
    EXPECT_EQ(hub, std::vector<std::string>{"transaction start"});
    EXPECT_EQ(b.cam->CurrentView(), 3);
    EXPECT_FALSE(b.driver->ActiveSelf());
    ASSERT_TRUE(b.tilangScene->ActiveSelf());
    EXPECT_EQ(b.tilangScene->GetTransform().LocalPosition(), engine::Vector3(-2.f, 0.f, 5.5f));

    // The officer set off 4.5 m ahead of the window in the frame the props
    // appeared: 2 m that frame, 2 m the next, then onto the window.
    const engine::Vector3 window = b.bus->driverSeat->GetTransform().Position();
    std::vector<float> left{engine::Math::Distance(police->GetTransform().Position(), window)};
    for (int frame = 0; frame < 3; ++frame) {
        Run(FRAME);
        left.push_back(engine::Math::Distance(police->GetTransform().Position(), window));
    }
    EXPECT_NEAR(left[0], 2.5f, 0.01f);
    EXPECT_NEAR(left[1], 0.5f, 0.01f);
    EXPECT_NEAR(left[2], 0.f, 0.01f) << "lands on the window when closer than a step";
    EXPECT_NEAR(left[3], 0.f, 0.01f);
    EXPECT_FALSE(police->canMove);
    EXPECT_EQ(police->anim->anim->GetCurrentStateInfo().name, "Stand");

    Run(3.f - 4 * FRAME);
    EXPECT_EQ(hub, std::vector<std::string>{"transaction start"});
    Run(FRAME);
    EXPECT_EQ(hub, (std::vector<std::string>{"transaction start", "fine"}));
    EXPECT_TRUE(Held()) << "held while the fine is open";

    // The HUD: paid, control back, and at the frame's end the hub's close.
    b.vehicle->canControl = true;
    b.vehicle->throttleCut = false;
    GameManager::EndTilang();
    EXPECT_EQ(hub, (std::vector<std::string>{"transaction start", "fine", "transaction end", "tilang end"}));
    EXPECT_EQ(b.cam->CurrentView(), 1);
    EXPECT_TRUE(b.driver->ActiveSelf());
    EXPECT_FALSE(b.tilangScene->ActiveSelf());
    EXPECT_TRUE(GameManager::masukTilangArea) << "only disabling the entry detector clears the note";
    exit->SetEnabled(false);
    EXPECT_TRUE(GameManager::masukTilangArea) << "the exit detector never set it";
    entry->SetEnabled(false);
    EXPECT_FALSE(GameManager::masukTilangArea);
}

// The spot rides with the bus: the bus is turned the way the spot points
// when the ticket comes, not the way it pointed when the bus was built.
TEST_F(TilangDetectorTest, TheBusFacesTheSpotAsItIsAtTheTicket) {
    spot->GetTransform().SetRotation(engine::Math::LookRotation({0.f, 1.f, 0.f}, {1.f, 0.f, 0.f}));
    exit->Tilang();
    EXPECT_LT(engine::Math::Angle(b.root->GetTransform().Forward(), engine::Vector3(1.f, 0.f, 0.f)), 0.1f);
}

} // namespace
