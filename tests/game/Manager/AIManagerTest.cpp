// The AI registry: the traffic budget by quality level, what a budgeted
// hand-out draws, clearing all traffic at once (the remove-AI advert's
// reward), and the passenger templates it picks from.

#include "game/Manager/AIManager.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/AI/AIWheelDrive.h"
#include "game/Essentials/AdMobController.h"
#include "game/Essentials/ObjectPool.h"
#include "game/HumanNPC/PassengerBehaviour.h"
#include "game/Manager/UIManager.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>
#include <ostream>

#include <map>
#include <string>
#include <vector>

using namespace gametest;

namespace {

// Which template a vehicle was built from.
struct Kind : engine::Component {
    // Stays at -1 until the template's builder stamps its number, which matches the answer KindOf
    // gives for no vehicle.
    int index = -1;
};

// Builds a registry with a chosen number of numbered templates, so a test can tell from a vehicle
// which list entry was drawn.
class AIManagerTest : public DriveFixture {
protected:
    explicit AIManagerTest(int vehicleKinds = 5) {
        engine::SceneObject* o = engine::SceneObject::Create("AIManager");
        // The object stays inactive while the list is filled, because the registry's start makes
        // the pools and must find all the templates present.
        o->SetActive(false);
        registry = o->AddComponent<AIManager>();
        for (int i = 0; i < vehicleKinds; ++i)
            registry->ais.emplace_back("AI " + std::to_string(i), [i] {
                engine::SceneObject* v = engine::SceneObject::Create("AI " + std::to_string(i));
                v->AddComponent<Kind>()->index = i;
                return v->AddComponent<AIWheelDrive>();
            });
        o->SetActive(true);
        Run(FRAME); // its start gives every template a pool
    }
    // The reward subscription is static and would outlive the registry, so it is dropped here even
    // when a test ends halfway.
    ~AIManagerTest() override { AIManager::ResignAIRemoval(); }
    static int KindOf(AIWheelDrive* v) { return v ? v->GetComponent<Kind>()->index : -1; }

    AIManager* registry = nullptr;
};

struct LevelCase {
    int level;
    int maxAI;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "quality " << c.level;
}

class AIBudget : public AIManagerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(AIBudget, FollowsTheQualityTheHudAnnounces) {
    UIManager::OnQualitySet.Raise(GetParam().level);
    EXPECT_EQ(registry->maxAI, GetParam().maxAI);
}

// Levels 0 and 1 have budgets of their own; 2, 3 and the out-of-range -1 all end at 20.
INSTANTIATE_TEST_SUITE_P(Levels, AIBudget,
                         ::testing::Values(LevelCase{0, 10}, LevelCase{1, 15}, LevelCase{2, 20},
                                           LevelCase{3, 20}, LevelCase{-1, 20}));

TEST_F(AIManagerTest, DisabledItNoLongerHearsTheQuality) {
    registry->Owner().SetActive(false);
    // Level 0 would bring the budget to 10 if the handler were still attached.
    UIManager::OnQualitySet.Raise(0);
    EXPECT_EQ(registry->maxAI, AIManager::MAX_AI_MEDIUM);
}

TEST_F(AIManagerTest, TheBudgetRunsOutAndAVehicleRecyclingItselfFreesAPlace) {
    // Level 0 gives a budget of 10, small enough to use up one vehicle at a time.
    registry->SetMaxAI(0);
    std::vector<AIWheelDrive*> live;
    for (int i = 0; i < 10; ++i) {
        live.push_back(AIManager::AI());
        EXPECT_NE(live.back(), nullptr) << i;
    }
    EXPECT_EQ(registry->spawnedAI, 10);
    EXPECT_EQ(AIManager::AI(), nullptr) << "the eleventh is refused";
    // The vehicle's own Recycling lowers the count from 10 to 9, so exactly one more hand-out
    // succeeds before the next is refused.
    live.front()->Recycling();
    EXPECT_EQ(registry->spawnedAI, 9);
    EXPECT_NE(AIManager::AI(), nullptr);
    EXPECT_EQ(AIManager::AI(), nullptr);
}

TEST_F(AIManagerTest, TheTwoRareVehiclesComeSeldom) {
    engine::Random::Seed(5);
    std::map<int, int> drawn;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        // Resetting the count before each draw keeps the budget from refusing any of the 20000, so
        // only the draw itself is measured.
        registry->spawnedAI = 0;
        AIWheelDrive* v = AIManager::AI();
        ++drawn[KindOf(v)];
        ObjectPool::Recycle(v);
    }
    // With 20000 draws this means about 1320 of kind 0 and 880 of kind 1, each within 200. The
    // other 0.89 is shared by three kinds, about 5933 each, within 400.
    EXPECT_NEAR(drawn[0], draws * 0.066f, draws * 0.01f);
    EXPECT_NEAR(drawn[1], draws * 0.044f, draws * 0.01f);
    for (int kind = 2; kind < 5; ++kind)
        EXPECT_NEAR(drawn[kind], draws * 0.89f / 3.f, draws * 0.02f) << kind;
    // A key of -1 would mean a refused draw; count looks it up without adding it to the map.
    EXPECT_EQ(drawn.count(-1), 0u);
}

TEST_F(AIManagerTest, UnbudgetedVehiclesDrawBusesFromOneAndCarsFromTwo) {
    engine::Random::Seed(9);
    std::map<int, int> buses, cars;
    for (int i = 0; i < 600; ++i) {
        ++buses[KindOf(AIManager::GetAI(true))];
        ++cars[KindOf(AIManager::GetAI(false))];
    }
    // The map is ordered by kind, so its first and last keys are the lowest and highest template
    // drawn. Template 0 stays out of both draws, and 1 out of the cars.
    EXPECT_EQ(buses.begin()->first, 1);
    EXPECT_EQ(buses.rbegin()->first, 4);
    EXPECT_EQ(cars.begin()->first, 2);
    EXPECT_EQ(registry->spawnedAI, 0) << "outside the budget";
}

class AIShortList : public AIManagerTest {
protected:
    // Two templates leave only the rare kinds 0 and 1, so a draw for an ordinary car finds nothing
    // at index 2 or beyond.
    AIShortList() : AIManagerTest(2) {}
};

TEST_F(AIShortList, AListWithoutOrdinaryCarsHandsOutNoneRatherThanReadingPastIt) {
    engine::Random::Seed(1);
    int given = 0;
    for (int i = 0; i < 300; ++i) {
        registry->spawnedAI = 0;
        AIWheelDrive* v = AIManager::AI();
        if (v) {
            ++given;
            EXPECT_LT(KindOf(v), 2);
            EXPECT_EQ(registry->spawnedAI, 1);
        } else {
            EXPECT_EQ(registry->spawnedAI, 0) << "a refusal spends no budget";
        }
    }
    EXPECT_GT(given, 0);
    // The rare kinds make up 0.11 of the draws, about 33 of 300. A count near 300 would mean that
    // failed draws were being redirected to the rare kinds.
    EXPECT_LT(given, 100);
    EXPECT_EQ(AIManager::GetAI(false), nullptr);
    EXPECT_EQ(KindOf(AIManager::GetAI(true)), 1);
}

TEST_F(AIManagerTest, ClearingParksEveryActiveVehicleAndZeroesTheCount) {
    std::vector<AIWheelDrive*> live;
    for (int i = 0; i < 6; ++i)
        live.push_back(AIManager::AI());
    // This one is outside the budget, so clearing has to find vehicles by more than the count: six
    // are counted, seven are parked.
    live.push_back(AIManager::GetAI(false));
    registry->Recycle();
    EXPECT_EQ(registry->spawnedAI, 0);
    for (AIWheelDrive* v : live) {
        EXPECT_FALSE(v->Owner().ActiveSelf());
        EXPECT_EQ(v->Owner().Parent(), &ObjectPool::Instance().Owner());
    }
}

TEST_F(AIManagerTest, TheAdvertsRewardClearsTrafficOnlyWhileOffered) {
    AIWheelDrive* v = AIManager::AI();
    AdMobController::rewardAdFinish.Raise();
    EXPECT_TRUE(v->Owner().ActiveSelf()) << "not offered";
    AIManager::AssignAIRemoval();
    AdMobController::rewardAdFinish.Raise();
    EXPECT_FALSE(v->Owner().ActiveSelf());
    // Clearing also ends the offer, so a second reward leaves this new vehicle on the road until
    // removal is assigned again.
    AIWheelDrive* w = AIManager::AI();
    AdMobController::rewardAdFinish.Raise();
    EXPECT_TRUE(w->Owner().ActiveSelf()) << "clearing let go of the reward";
    AIManager::AssignAIRemoval();
    AIManager::ResignAIRemoval();
    AdMobController::rewardAdFinish.Raise();
    EXPECT_TRUE(w->Owner().ActiveSelf());
}

TEST_F(AIManagerTest, PassengersAreDrawnFromItsTemplates) {
    EXPECT_FALSE(AIManager::Passenger()) << "none held";
    std::vector<Prefab<PassengerBehaviour>> held;
    for (int i = 0; i < 3; ++i)
        held.emplace_back("P" + std::to_string(i), [] {
            return engine::SceneObject::Create("P")->AddComponent<PassengerBehaviour>();
        });
    registry->passengers = held;
    std::map<std::string, int> drawn;
    for (int i = 0; i < 300; ++i)
        ++drawn[AIManager::Passenger().Name()];
    EXPECT_EQ(drawn.size(), 3u);
    registry->Owner().SetActive(false);
    // With the registry gone, the static calls must answer with an empty template and a null
    // vehicle instead of reaching through an old pointer.
    engine::SceneObject::Destroy(&registry->Owner());
    Run(FRAME);
    EXPECT_FALSE(AIManager::Passenger()) << "no registry, no template";
    EXPECT_EQ(AIManager::AI(), nullptr);
}

} // namespace
