// The HUD's tree button and the level-of-detail detector's first state.
#include "game/EnvironmentElement/TreeContainer.h"
#include "engine/core/SceneObject.h"
#include "game/Essentials/LODDetector.h"
#include "game/Manager/UIManager.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

using namespace gametest;

namespace {

class TreeContainerTest : public DriveFixture {};

TEST_F(TreeContainerTest, EachTapFlipsEveryGroupAndTwoRestoreThem) {
    engine::SceneObject* shown = engine::SceneObject::Create("Trees");
    engine::SceneObject* hidden = engine::SceneObject::Create("Palms");
    hidden->SetActive(false);
    // One group starts visible and the other hidden, so a handler that set both to the same state,
    // rather than flipping them, would fail.
    for (engine::SceneObject* trees : {shown, hidden})
        engine::SceneObject::Create("Container")->AddComponent<TreeContainer>()->container = trees;
    UIManager::OnTreeToggle.Raise();
    EXPECT_FALSE(shown->ActiveSelf());
    EXPECT_TRUE(hidden->ActiveSelf());
    UIManager::OnTreeToggle.Raise();
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_FALSE(hidden->ActiveSelf());
}

TEST_F(TreeContainerTest, ADetailDetectorStartsItsObjectsFar) {
    engine::SceneObject* zone = engine::SceneObject::Create("LOD");
    // The object stays inactive until both listeners are attached, because the first exit event is
    // raised during activation and would otherwise be missed.
    zone->SetActive(false);
    auto* lod = zone->AddComponent<LODDetector>();
    int exits = 0, enters = 0;
    lod->OnPlayerExit.AddSceneListener([&] { ++exits; });
    lod->OnPlayerEnter.AddSceneListener([&] { ++enters; });
    zone->SetActive(true);
    EXPECT_EQ(exits, 1);
    // The trigger handlers are called directly, with no physics step. One enter and one exit bring
    // the totals to one enter and two exits, the first exit being the one from activation.
    lod->OnTriggerEnter(Touching("Player"));
    lod->OnTriggerExit(Touching("Player"));
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 2);
}

} // namespace
