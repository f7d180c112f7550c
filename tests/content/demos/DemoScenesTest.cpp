// Every demo that --demo list offers builds its scene on an engine with
// no window, and a name it does not know starts nothing.

#include "content/demos/DemoScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoScenes, EveryListedDemoBuildsItsScene) {
    ASSERT_FALSE(content::DemoScenes::All().empty());
    for (const content::DemoScenes::Demo& demo : content::DemoScenes::All()) {
        engine::Engine engine;
        const std::string scene = content::DemoScenes::Register(demo.name);
        ASSERT_FALSE(scene.empty()) << demo.name;
        engine::Scene* loaded = engine.Scenes().Load(scene);
        ASSERT_NE(loaded, nullptr) << demo.name;
        engine.RunFrames(3, 1.f / 60.f);
        EXPECT_FALSE(loaded->Roots().empty()) << demo.name << " built nothing";
    }
}

TEST(DemoScenes, AnUnknownNameRegistersNothing) {
    engine::Engine engine;
    for (const char* name : {"", "list", "Track", "trackx"})
        EXPECT_TRUE(content::DemoScenes::Register(name).empty()) << name;
}

} // namespace
