/*
 * Loads and unloads scenes in the single and additive modes, at once and across frames, and checks
 * which scenes and objects remain. Scenes are registered as a name with a function that queues
 * build steps, and a load runs those steps. The fixture registers a one-step "Base" and a
 * five-step "City" whose blocks count their OnCreate calls, so a test can tell built objects from
 * awake ones.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Marker : Component {
    int* created = nullptr;
    // The counter is attached after AddComponent returns, so a call made before that would go
    // uncounted. The tests rely on OnCreate coming later, when the scene goes live.
    void OnCreate() override {
        if (created) ++*created;
    }
};

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        engine.Scenes().Register("Base", [](SceneBuild& build) {
            build.Step([](Scene& scene) { scene.CreateObject("base-root"); });
        });
        engine.Scenes().Register("City", [this](SceneBuild& build) {
            for (int i = 0; i < 5; ++i) {
                // The index is captured by value because the step may run long after the loop has
                // ended.
                build.Step([this, i](Scene& scene) {
                    SceneObject* o = SceneObject::Create("block" + std::to_string(i));
                    EXPECT_EQ(o->GetScene(), &scene) << "new objects go to the scene being built";
                    o->AddComponent<Marker>()->created = &created;
                });
            }
        });
        engine.Scenes().SetStepBudgetMs(0); // one step a frame, so progress is visible
    }
    Engine engine;
    int created = 0;
};

TEST_F(SceneTest, AdditiveAsyncLoadReportsRisingProgressAndWakesObjectsOnlyWhenDone) {
    engine.Scenes().Load("Base");
    auto operation = engine.Scenes().LoadAsync("City", eLoadSceneMode::Additive);
    ASSERT_TRUE(operation);
    std::vector<float> progress;
    while (!operation->IsDone()) {
        engine.Frame(1.f / 60.f);
        progress.push_back(operation->Progress());
        if (!operation->IsDone()) {
            EXPECT_EQ(created, 0) << "objects sleep until the scene is live";
        }
        // Stops the loop if the load never finishes.
        ASSERT_LT(progress.size(), 20u);
    }
    // Five steps at one a frame give five readings.
    EXPECT_EQ(progress.size(), 5u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // A sorted list could still be flat, so this asks for a real rise.
    EXPECT_LT(progress.front(), progress.back());
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    EXPECT_EQ(created, 5);
    EXPECT_TRUE(engine.Scenes().IsLoaded("Base")) << "additive keeps the others";
    EXPECT_EQ(engine.Scenes().LoadedScenes().size(), 2u);
}

TEST_F(SceneTest, TheFirstSceneLoadedAdditivelyBecomesTheActiveScene) {
    for (const bool async : {false, true}) {
        // A fresh engine has no scene loaded yet, which is the state under test. The fixture's
        // engine exists beside it, yet the static Create below must put its object into a scene of
        // this one.
        Engine fresh;
        fresh.Scenes().Register("Base", [](SceneBuild& build) { build.Step([](Scene&) {}); });
        fresh.Scenes().Register("City", [](SceneBuild& build) { build.Step([](Scene&) {}); });
        for (const char* name : {"Base", "City"}) {
            if (async) {
                auto load = fresh.Scenes().LoadAsync(name, eLoadSceneMode::Additive);
                while (!load->IsDone())
                    fresh.Frame(0.02);
            } else {
                fresh.Scenes().Load(name, eLoadSceneMode::Additive);
            }
        }
        const char* how = async ? "asynchronous" : "at once";
        ASSERT_NE(fresh.Scenes().ActiveScene(), nullptr) << how;
        EXPECT_EQ(fresh.Scenes().ActiveScene()->Name(), "Base")
            << how << ": a later additive load leaves it active";
        EXPECT_EQ(SceneObject::Create("new")->GetScene()->Name(), "Base") << how << ": new objects go there";
    }
}

TEST_F(SceneTest, UnloadDestroysOnlyThatScenesObjects) {
    engine.Scenes().Load("Base");
    engine.Scenes().Load("City", eLoadSceneMode::Additive);
    // Refs are used because they turn false once their object is gone, where a raw pointer would
    // dangle.
    Ref<SceneObject> block(engine.Scenes().FindObject("block0"));
    Ref<SceneObject> base(engine.Scenes().FindObject("base-root"));
    ASSERT_TRUE(block && base);
    EXPECT_TRUE(engine.Scenes().Unload("City"));
    // No frame runs between the unload and this check, so the objects must be gone when Unload
    // returns.
    EXPECT_FALSE(block);
    EXPECT_TRUE(base);
    // The scene is no longer loaded, so a second unload has nothing to do and reports false.
    EXPECT_FALSE(engine.Scenes().Unload("City"));
}

TEST_F(SceneTest, SingleLoadReplacesEveryOtherSceneButKeepsPersistentObjects) {
    engine.Scenes().Load("Base");
    SceneObject* survivor = SceneObject::Create("advert-controller");
    // Has to come before the single load, which takes Base and the objects in it away.
    SceneObject::DontDestroyOnLoad(survivor);
    Ref<SceneObject> survivorRef(survivor);
    auto operation = engine.Scenes().LoadAsync("City", eLoadSceneMode::Single);
    while (!operation->IsDone())
        engine.Frame(1.f / 60.f);
    EXPECT_FALSE(engine.Scenes().IsLoaded("Base"));
    EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "City");
    EXPECT_TRUE(survivorRef);
    // The same pointer must come back: the object was kept, not built anew.
    EXPECT_EQ(engine.Scenes().FindObject("advert-controller"), survivor);
}

TEST_F(SceneTest, AnUnregisteredNameIsALoggedErrorNotACrash) {
    LogCapture log;
    // Both ways of loading return null for an unknown name, so a caller has to check before using
    // the result.
    EXPECT_EQ(engine.Scenes().Load("Atlantis"), nullptr);
    EXPECT_EQ(engine.Scenes().LoadAsync("Atlantis"), nullptr);
    EXPECT_TRUE(log.Contains("scene \"Atlantis\" is not registered"));
}

} // namespace
