// The graphics levels as scene objects: what each level shows, the
// low-only objects never put away again, the stored level applied on
// enabling, and the renderer following the same level.
#include "game/Manager/QualityManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/QualitySettings.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/UIManager.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gametest;

namespace {

// The three objects stand for the manager's three lists, one object to a list, so the set of
// active ones tells which lists a level switched on.
class QualityTest : public DriveFixture {
protected:
    QualityTest() {
        low = engine::SceneObject::Create("Low only");
        low->SetActive(false); // as the scene set it
        medium = engine::SceneObject::Create("Medium up");
        high = engine::SceneObject::Create("High only");
    }
    // The renderer's level is static and outlives the fixture, so it is put back here or the next
    // test would start at the level this one left.
    ~QualityTest() override { engine::QualitySettings::Reset(); }

    QualityManager* MakeManager() {
        engine::SceneObject* object = engine::SceneObject::Create("Quality");
        // The object stays inactive while the lists are filled; switching it on afterwards enables
        // a manager that already knows its objects when it applies the stored level.
        object->SetActive(false);
        manager = object->AddComponent<QualityManager>();
        manager->lowOnly = {low};
        manager->mediumObjectContainer = {medium};
        manager->highObjectContainer = {high};
        object->SetActive(true);
        return manager;
    }
    std::string Shown() const {
        std::string s;
        if (low->ActiveSelf()) s += "low ";
        if (medium->ActiveSelf()) s += "medium ";
        if (high->ActiveSelf()) s += "high";
        return s;
    }

    engine::SceneObject *low, *medium, *high;
    QualityManager* manager = nullptr;
};

TEST_F(QualityTest, EachLevelShowsItsObjectsAndLowOnlyStaysOnceChosen) {
    EasySaveManager::SetQuality(2);
    engine::QualitySettings::SetLevel(engine::QualitySettings::MEDIUM); // as a command line can start it
    MakeManager();
    EXPECT_EQ(Shown(), "medium high") << "the stored level when enabled";
    EXPECT_EQ(engine::QualitySettings::Level(), engine::QualitySettings::MEDIUM)
        << "the renderer left as the game started it until a setting comes";
    struct Step {
        int q;
        const char* shown;
    };
    // The steps run in order on one manager: after the first 0 the low object stays, so 2 gives
    // "low medium high" here but gave "medium high" on enabling. Out of range, 7 and -1 count as
    // 0.
    for (const Step s : {Step{0, "low "}, Step{1, "low medium "}, Step{0, "low "}, Step{2, "low medium high"},
                         Step{7, "low "}, Step{-1, "low "}}) {
        UIManager::OnQualitySet.Raise(s.q);
        EXPECT_EQ(Shown(), s.shown) << "quality " << s.q;
        EXPECT_EQ(engine::QualitySettings::Level(), s.q == 1 || s.q == 2 ? s.q : 0) << "the renderer's level";
    }
}

TEST_F(QualityTest, ADisabledManagerFollowsNoSetting) {
    EasySaveManager::SetQuality(1);
    MakeManager();
    manager->SetEnabled(false);
    // Level 1 has hidden the high object by now, so a manager still listening would show it again
    // on this 2.
    UIManager::OnQualitySet.Raise(2);
    EXPECT_FALSE(high->ActiveSelf());
}

} // namespace
