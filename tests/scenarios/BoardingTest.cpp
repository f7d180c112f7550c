// A bus stop played through in the real game: the bus halts at the stop
// on the kerb side and the door button comes up; opening the door sends
// the waiting passengers walking, they climb in and sit down and the seat
// count follows (the double-decker's too, up its own steps to its seats on
// either deck); closing it early leaves those still on the pavement
// standing; the stop across the road only says "wrong side".

#include "content/bus/BusBody.h"
#include "engine/anim/Animator.h"
#include "engine/ui/TextLabel.h"
#include "game/Bus/IntereriorChair.h"
#include "game/HumanNPC/KernekBehaviour.h"
#include "game/HumanNPC/NPCAnimation.h"
#include "game/HumanNPC/PassengerBehaviour.h"
#include "tests/scenarios/StreetDrive.h"

#include <algorithm>
#include <vector>

namespace {

using engine::Vector3;
using scenario::StreetDrive;

class Boarding : public StreetDrive {
protected:
    // Drives to the northbound stop and halts with the door by its shelter.
    void HaltAtTheStop() {
        Start();
        halte = HalteNamed("UTARA");
        ASSERT_NE(halte, nullptr);
        EXPECT_TRUE(halte->spawnedNPC.empty()) << "nobody waits before the bus comes";
        ASSERT_TRUE(DriveTo(HaltAt(Stop(0)))) << "halted at " << Pose().Position().z;
        Run(1.f); // a check of the zone's after the bus came down to its first gear
        ASSERT_GE(halte->spawnedNPC.size(), 2u) << "its detector up the road populated it";
        for (const auto& p : halte->spawnedNPC)
            p->isRandom = false; // everyone comes, so that the count is known
    }
    std::vector<PassengerBehaviour*> Waiting() const {
        std::vector<PassengerBehaviour*> out;
        for (const auto& p : halte->spawnedNPC)
            if (p) out.push_back(p.Get());
        return out;
    }
    static int Seated(const std::vector<PassengerBehaviour*>& people) {
        int n = 0;
        for (PassengerBehaviour* p : people)
            n += p->Seated() ? 1 : 0;
        return n;
    }

    HalteBehaviour* halte = nullptr;
};

TEST_F(Boarding, TheBusHaltsOnTheKerbSideAndTheDoorButtonComesUp) {
    ASSERT_FALSE(HasFatalFailure());
    HaltAtTheStop();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(halte->isInside);
    EXPECT_TRUE(DoorButtonShown());
    EXPECT_EQ(BusElementAssistant::OnDoorOpen.Get(), &halte->OnBusStop);
    EXPECT_FALSE(BusElementAssistant::DoorOpen());
    // Held on its brakes the bus comes to rest; resting is not leaving.
    Run(5.f);
    EXPECT_TRUE(Bus().rb->IsSleeping());
    EXPECT_TRUE(halte->isInside);
    EXPECT_TRUE(DoorButtonShown());
    PressDoor();
    Run(5.f);
    EXPECT_TRUE(DoorButtonShown()) << "with the door open, the button that closes it stays";
}

TEST_F(Boarding, OpeningTheDoorBringsThePassengersInAndTheSeatCountFollows) {
    HaltAtTheStop();
    ASSERT_FALSE(HasFatalFailure());
    const auto people = Waiting();
    KernekBehaviour* kernek = Bus().Owner().GetComponentInChildren<KernekBehaviour>();
    ASSERT_NE(kernek, nullptr);
    PressDoor();
    EXPECT_TRUE(BusElementAssistant::DoorOpen());
    EXPECT_TRUE(kernek->isDown) << "the conductor steps down";
    for (PassengerBehaviour* p : people)
        EXPECT_TRUE(p->isWalk);
    Run(0.5f);
    EXPECT_EQ(Seated(people), 0) << "walking to the door first";

    int seenSeated = 0;
    const bool all = Until(
        [&] {
            const int n = Seated(people);
            // The count on the HUD follows each one that sits down.
            EXPECT_EQ(BusElementAssistant::TotalPassenger(), n);
            EXPECT_EQ(UIManager::Instance->passengerLabel->text, std::to_string(n));
            seenSeated = std::max(seenSeated, n);
            return n == static_cast<int>(people.size());
        },
        40.f);
    EXPECT_TRUE(all) << seenSeated << " of " << people.size() << " seated";
    for (PassengerBehaviour* p : people) {
        EXPECT_FALSE(p->isWalk);
        ASSERT_NE(p->Owner().Parent(), nullptr);
        EXPECT_TRUE(p->Owner().Parent()->GetTransform().IsChildOf(&Bus().GetTransform()))
            << "rides in the bus";
    }
    PressDoor();
    EXPECT_FALSE(DoorButtonShown());
    EXPECT_FALSE(kernek->isDown) << "and climbs back in";
    Run(5.f);
    EXPECT_FALSE(DoorButtonShown()) << "offered again only after leaving and coming back";
    EXPECT_EQ(halte->OnBusStop.AddedListenerCount(), 0u) << "the stop's listeners cleared";
}

TEST_F(Boarding, ClosingTheDoorEarlyStopsThoseStillOnThePavement) {
    HaltAtTheStop();
    ASSERT_FALSE(HasFatalFailure());
    const auto people = Waiting();
    PressDoor();
    // Until the first is on the bus's steps.
    ASSERT_TRUE(Until(
        [&] {
            for (PassengerBehaviour* p : people)
                if (p->Owner().Parent()) return true;
            return false;
        },
        20.f));
    PressDoor();
    std::vector<PassengerBehaviour*> outside, aboard;
    for (PassengerBehaviour* p : people)
        (p->Owner().Parent() ? aboard : outside).push_back(p);
    ASSERT_FALSE(outside.empty()) << "someone still on the pavement";
    std::vector<Vector3> where;
    for (PassengerBehaviour* p : outside)
        where.push_back(p->GetTransform().Position());
    Run(15.f);
    for (std::size_t i = 0; i < outside.size(); ++i) {
        // One queued behind another when the door shut may keep its walk
        // flag (it is blocked, not told off), but it stands: no walking clip.
        const NPCAnimation* npc = outside[i]->anim.Get();
        const engine::Animator* clip = npc ? npc->anim.Get() : nullptr;
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->GetBool(PassengerBehaviour::WALK_PARAMETER));
        EXPECT_LT(engine::Math::Distance(outside[i]->GetTransform().Position(), where[i]), 0.05f)
            << "stopped where it stood";
        EXPECT_EQ(outside[i]->Owner().Parent(), nullptr);
    }
    EXPECT_EQ(Seated(aboard), static_cast<int>(aboard.size())) << "those on the steps go on to their seats";
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), static_cast<int>(aboard.size()));
    EXPECT_EQ(halte->OnBusStop.AddedListenerCount(), 0u) << "nobody left behind is called at this stop again";
}

TEST_F(Boarding, TheDoubleDeckersPassengersClimbItsStepsAndTakeItsSeats) {
    // Its door is lower and its steps shorter, its seats on two decks.
    EasySaveManager::SetIsSDD(true);
    HaltAtTheStop();
    ASSERT_FALSE(HasFatalFailure());
    const auto* seats = Bus().Owner().GetComponentInChildren<IntereriorChair>(true);
    ASSERT_NE(seats, nullptr);
    ASSERT_EQ(seats->chairs.size(), content::BusBody::DoubleDecker().shape.SeatPositions().size())
        << "the double-decker came to the drive";
    const auto people = Waiting();
    PressDoor();
    EXPECT_TRUE(Until([&] { return Seated(people) == static_cast<int>(people.size()); }, 40.f))
        << Seated(people) << " of " << people.size() << " seated";
    for (PassengerBehaviour* p : people) {
        const engine::SceneObject* seat = p->Owner().Parent();
        ASSERT_NE(seat, nullptr);
        EXPECT_NE(std::find(seats->chairs.begin(), seats->chairs.end(), seat), seats->chairs.end())
            << "sits on one of the bus's seats";
    }
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), static_cast<int>(people.size()));
}

TEST_F(Boarding, TheStopAcrossTheRoadSaysWrongSideAndOffersNothing) {
    Start();
    HalteBehaviour* across = HalteNamed("SELATAN");
    ASSERT_NE(across, nullptr);
    across->Populate();
    // Northbound in the southbound lane, by the stop on that side.
    const Vector3 lane = HaltAt(Stop(1));
    engine::LogCapture log;
    BusElementAssistant::SpawnBus(lane + Vector3(0.f, content::BusPrefab::RideHeight() + 0.3f, -30.f),
                                  engine::Math::Identity());
    ASSERT_TRUE(DriveTo(lane + Vector3(0.f, 0.f, 6.f)));
    Run(1.f);
    EXPECT_TRUE(across->isInside);
    EXPECT_EQ(log.Count("wrong side"), 1u);
    EXPECT_FALSE(DoorButtonShown());
    EXPECT_NE(BusElementAssistant::OnDoorOpen.Get(), &across->OnBusStop);
    for (const auto& p : across->spawnedNPC)
        EXPECT_FALSE(p->isWalk);
}

} // namespace
