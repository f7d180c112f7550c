/*
 * Feeds colliders with different tags to a detector's trigger handlers and counts the enter and
 * exit events that come out, then calls its log method by name through SendMessage. The handlers
 * are called directly, so no physics step is involved.
 */
#include "game/Essentials/PlayerDetector.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>
#include <ostream>

#include <any>
#include <string>

using namespace gametest;

namespace {

struct TagCase {
    const char* tag;
    bool heard;
};

// GoogleTest finds this overload by argument lookup and prints the tag in place of the struct's
// raw bytes.
void PrintTo(const TagCase& c, std::ostream* os) {
    *os << c.tag;
}

class DetectorTags : public DriveFixture, public ::testing::WithParamInterface<TagCase> {};

TEST_P(DetectorTags, TellOnlyOfThePlayersBus) {
    PlayerDetector* detector = engine::SceneObject::Create("Detector")->AddComponent<PlayerDetector>();
    int entered = 0, left = 0;
    detector->OnPlayerEnter.AddSceneListener([&] { ++entered; });
    detector->OnPlayerExit.AddSceneListener([&] { ++left; });
    engine::Collider& other = Touching(GetParam().tag);
    detector->OnTriggerEnter(other);
    EXPECT_EQ(entered, GetParam().heard ? 1 : 0);
    EXPECT_EQ(left, 0);
    detector->OnTriggerExit(other);
    EXPECT_EQ(left, GetParam().heard ? 1 : 0);
}

// The match is exact, including case: "player" is ignored like the other tags.
INSTANTIATE_TEST_SUITE_P(Colliders, DetectorTags,
                         ::testing::Values(TagCase{"Player", true}, TagCase{"Bus", false},
                                           TagCase{"Untagged", false}, TagCase{"player", false}));

class DetectorTest : public DriveFixture {};

TEST_F(DetectorTest, ItsLogLineCanBeWiredByName) {
    engine::SceneObject* object = engine::SceneObject::Create("Detector");
    object->AddComponent<PlayerDetector>();
    // Has to exist before the message is sent, as it collects what is logged from then on.
    engine::LogCapture log;
    object->SendMessage("DebugLog", std::any(std::string("masuk zona")));
    EXPECT_EQ(log.Count("masuk zona"), 1u);
}

} // namespace
