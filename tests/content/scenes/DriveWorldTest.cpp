// The world as the drive builds it: the sky on its cycle, the street lamps
// and the bus's head lights by the hour, the rain round the bus.

#include "DriveFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/EnvironmentElement/StreetLamp.h"
#include "game/EnvironmentElement/TreeContainer.h"
#include "game/Manager/UIManager.h"
#include "game/Manager/WeatherManager.h"
#include "game/Widgets/ParticleController.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// One row of the table: startBlend and rain go into the fixture's setup, the other values are what
// the test expects to read back from the finished world. The name becomes the last part of the
// test's name.
struct HourCase {
    const char* name;
    // Where the sky's cycle starts: the rows use 0 for day, 1 for night and 0.5 for half way
    // between.
    float startBlend;
    bool rain;
    bool lampsLit;
    bool headLights;
    float treesDimmed; // the share of the way from the day's tree colour to the night's
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HourCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const HourCase& c, std::ostream* os) {
    *os << c.name;
}

class DriveWorldHours : public ::testing::TestWithParam<HourCase> {};

TEST_P(DriveWorldHours, LampsAndHeadLightsByTheHourAndTheRain) {
    drivetest::DriveFixture::Setup setup;
    setup.options.world.startBlend = GetParam().startBlend;
    setup.options.world.rain = GetParam().rain;
    drivetest::DriveFixture drive(setup);
    // The bus and the city are not there at once. The test steps the drive until it reports itself
    // placed, and stops here if that does not come, as the checks below read the placed world.
    ASSERT_TRUE(drive.RunUntil([&] { return drive.Placed(); }, 600));
    drive.Frames(3);

    ASSERT_NE(SkyManager::_Instance.Get(), nullptr);
    EXPECT_TRUE(SkyManager::_Instance->dayNightCycle);
    EXPECT_EQ(WeatherManager::IsRaining, GetParam().rain);
    int lamps = 0, lit = 0;
    for (StreetLamp* lamp : drive.Engine().Scenes().FindObjectsOfType<StreetLamp>(true)) {
        // Searching backwards from position 0 can match at the start only, so this is a test for a
        // prefix: "Lamp 7" gives 0 and is counted, "Bus lamp" gives npos and is skipped.
        if (lamp->Owner().Name().rfind("Lamp ", 0) != 0) continue; // the bus's own sense of the night
        ++lamps;
        if (lamp->lamp && lamp->lamp->ActiveSelf()) ++lit;
    }
    // This floor gives the next check its meaning: with no lamps found, 0 lit of 0 would pass at
    // any hour.
    ASSERT_GT(lamps, 100) << "the city's lamps";
    EXPECT_EQ(lit, GetParam().lampsLit ? lamps : 0);

    BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->lights->ActiveSelf(), GetParam().headLights);
    // The beam's reach is compared only in the rows that expect the head lights on.
    if (GetParam().headLights) {
        EXPECT_EQ(bus->lightLeft->farClipPlane, BusElementAssistant::CHECK_BEAM);
    }
    // The roadside trees are the sky's sprites: dimmed by the hour and the rain.
    SkyManager* sky = SkyManager::_Instance.Get();
    auto* trees = drive.Engine().Scenes().FindObjectOfType<TreeContainer>(true);
    ASSERT_NE(trees, nullptr);
    ASSERT_GT(trees->container->GetTransform().ChildCount(), 0);
    auto* cellTrees =
        trees->container->GetTransform().GetChild(0)->Owner().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(cellTrees, nullptr);
    ASSERT_NE(sky->spriteMat, nullptr);
    // The same material object is expected, not an equal one: the sky tints spriteMat, and the
    // trees follow because they draw with it.
    EXPECT_EQ(cellTrees->MaterialFor(0), sky->spriteMat);
    const engine::Color day = sky->defaultSpriteColor, night = sky->spriteNightColor;
    // If both colours were equal, the blend below would give the same green at every hour and
    // prove nothing.
    EXPECT_LT(night.g, day.g);
    // A straight blend on the green channel. With a day green of 1 and a night green of 0.4,
    // MidDusk's 0.5 would expect 1 + (0.4 - 1) * 0.5 = 0.7, give or take 0.03.
    EXPECT_NEAR(sky->spriteMat->GetColor().g, day.g + (night.g - day.g) * GetParam().treesDimmed, 0.03f);

    if (GetParam().rain) {
        // The cast is unchecked: it relies on the sky's instance having been built as a
        // WeatherManager.
        auto* weather = static_cast<WeatherManager*>(SkyManager::_Instance.Get());
        ASSERT_NE(weather->rain.Get(), nullptr);
        // Being a child of the bus is what makes the rain travel with it.
        EXPECT_TRUE(weather->rain->GetTransform().IsChildOf(&bus->GetTransform()));
        EXPECT_TRUE(weather->rainWindow->ActiveSelf());
    }
}

// Rain counts as night for the trees and the head lights even at blend 0, while a dry half-way
// blend dims the trees by half and lights nothing.
INSTANTIATE_TEST_SUITE_P(Hours, DriveWorldHours,
                         ::testing::Values(HourCase{"Day", 0.f, false, false, false, 0.f},
                                           HourCase{"Night", 1.f, false, true, true, 1.f},
                                           // The city's lamps come after the rain did: they wait
                                           // for the next rain or sun; the bus was there.
                                           HourCase{"RainByDay", 0.f, true, false, true, 1.f},
                                           HourCase{"MidDusk", 0.5f, false, false, false, 0.5f}),
                         [](const ::testing::TestParamInfo<HourCase>& info) {
                             // GoogleTest accepts letters, digits and underscores here, and the
                             // names must differ from row to row.
                             return std::string(info.param.name);
                         });

TEST(DriveWorld, TheTreeButtonHidesEveryRoadsideTreeAndBringsThemBack) {
    drivetest::DriveFixture drive({});
    ASSERT_TRUE(drive.RunUntil([&] { return drive.Placed(); }, 600));
    auto* trees = drive.Engine().Scenes().FindObjectOfType<TreeContainer>(true);
    ASSERT_NE(trees, nullptr);
    engine::SceneObject* group = trees->container.Get();
    ASSERT_NE(group, nullptr);
    EXPECT_GT(group->GetTransform().ChildCount(), 10) << "the trees of many cells";
    EXPECT_TRUE(group->ActiveSelf());
    // The same event hides and shows: the first raise switches the group off, the second switches
    // it on again. The cells hang under this one group, so its own flag is what the test reads.
    UIManager::OnTreeToggle.Raise();
    EXPECT_FALSE(group->ActiveSelf());
    UIManager::OnTreeToggle.Raise();
    EXPECT_TRUE(group->ActiveSelf());
}

} // namespace
