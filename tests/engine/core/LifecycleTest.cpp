/*
 * Fixes the order in which the engine calls a component through its life, from create and enable
 * over start and the per-frame calls to disable and destroy. Probe components write each call into
 * a shared Journal, and the tests compare what Take returns with the expected lines. Take also
 * empties the journal, so each comparison covers only what happened since the last one, and some
 * tests call it just to discard their setup.
 */
#include "Probe.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

using namespace engine;
using coretest::Journal;
using coretest::Probe;
using Lines = std::vector<std::string>;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    // Loads an empty scene, so the only objects in a test are those it creates itself.
    LifecycleTest() {
        engine.Scenes().Register("Test", [](SceneBuild&) {});
        engine.Scenes().Load("Test");
    }
    // One frame with exactly one fixed step.
    void Frame() { engine.Frame(0.02f); }
    Journal journal; // outlives the engine, whose teardown still journals
    Engine engine;
};

TEST_F(LifecycleTest, NewComponentOnActiveObjectRunsCreateEnableThenStartBeforeFirstUpdate) {
    SceneObject* object = SceneObject::Create("bus");
    object->AddComponent<Probe>(journal, "a");
    // Create and enable run inside AddComponent, before it returns; start waits for the next
    // frame.
    EXPECT_EQ(journal.Take(), (Lines{"a.create", "a.enable"}));
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"a.start", "a.fixed", "a.update", "a.late"}));
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"a.fixed", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivatingEnablesWithoutNewCreate) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent);
    parent->AddComponent<Probe>(journal, "p");
    child->AddComponent<Probe>(journal, "c");
    Frame();
    journal.Take();

    parent->SetActive(false);
    // The parent's component comes before the child's, both when disabling and when enabling
    // again.
    EXPECT_EQ(journal.Take(), (Lines{"p.disable", "c.disable"}));
    // ActiveSelf is the object's own flag, which the parent leaves alone; ActiveInHierarchy also
    // asks the parents.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    Frame();
    EXPECT_TRUE(journal.Take().empty()) << "inactive objects get no per-frame calls";

    parent->SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"p.enable", "c.enable"}));
}

TEST_F(LifecycleTest, ComponentCreatedInactiveGetsCreateWhenFirstActivated) {
    SceneObject* parent = SceneObject::Create("parent");
    // The parent is switched off before the child exists, so the child is never active until the
    // parent returns, and AddComponent calls nothing on the probe.
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("child", parent);
    child->AddComponent<Probe>(journal, "c");
    EXPECT_TRUE(journal.Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"c.create", "c.enable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledAndStartsOnlyWhenEnabled) {
    SceneObject* object = SceneObject::Create("o");
    // On an active object AddComponent would enable the probe at once, before SetEnabled(false)
    // could prevent it.
    object->SetActive(false);
    Probe* probe = object->AddComponent<Probe>(journal, "a");
    probe->SetEnabled(false);
    object->SetActive(true);
    EXPECT_EQ(journal.Take(), (Lines{"a.create"}));
    Frame();
    EXPECT_TRUE(journal.Take().empty());
    probe->SetEnabled(true);
    Frame();
    // Enable comes from SetEnabled itself, the other lines from the frame that follows.
    EXPECT_EQ(journal.Take(), (Lines{"a.enable", "a.start", "a.fixed", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameThenRefsReadNull) {
    SceneObject* object = SceneObject::Create("o");
    SceneObject* child = SceneObject::Create("child", object);
    Probe* probe = child->AddComponent<Probe>(journal, "a");
    // Refs can be asked after the object has died. The plain pointers dangle by then and must not
    // be used past the frame that destroys it.
    Ref<SceneObject> objectRef(object);
    Ref<Probe> probeRef(probe);
    Frame();
    journal.Take();

    SceneObject::Destroy(object);
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    Frame();
    // The probe still gets a full frame after Destroy, then disable and destroy at its end. It
    // sits on the child, so destroying the parent takes the whole subtree along.
    EXPECT_EQ(journal.Take(), (Lines{"a.fixed", "a.update", "a.late", "a.disable", "a.destroy"}));
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef, nullptr);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateWaitsForTheNextPass) {
    // Adds a probe in the middle of the update pass. The flag limits it to one; without it each
    // frame would add another.
    struct Spawner : Component {
        Journal* journal = nullptr;
        bool spawned = false;
        void OnUpdate() override {
            if (spawned) return;
            spawned = true;
            Owner().AddComponent<Probe>(*journal, "late-comer");
        }
    };
    SceneObject* object = SceneObject::Create("o");
    // The journal is set only after AddComponent has run create and enable, so the spawner may use
    // it in OnUpdate but not earlier.
    object->AddComponent<Spawner>()->journal = &journal;
    Frame();
    // Create and enable do not wait for the pass to end, yet the late call of this same frame
    // passes the newcomer by.
    EXPECT_EQ(journal.Take(), (Lines{"late-comer.create", "late-comer.enable"}))
        << "no per-frame call before its start";
    Frame();
    EXPECT_EQ(journal.Take(),
              (Lines{"late-comer.start", "late-comer.fixed", "late-comer.update", "late-comer.late"}));
}

TEST_F(LifecycleTest, FindsComponentsOnChildrenIncludingInactiveOnRequestAndOnParents) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* hidden = SceneObject::Create("hidden", root);
    hidden->SetActive(false);
    Probe* inHidden = hidden->AddComponent<Probe>(journal, "h");
    SceneObject* leaf = SceneObject::Create("leaf", root);
    Probe* onRoot = root->AddComponent<Probe>(journal, "r");

    // The search includes the object it starts from, so the root's own probe is the one found; the
    // other sits on an inactive child and counts only when asked for.
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(hidden->GetComponentInChildren<Probe>(true), inHidden);
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), onRoot);
    EXPECT_EQ(root->FindChild("leaf"), leaf);
    EXPECT_EQ(root->GetTransform().Find("hidden"), &hidden->GetTransform());
}

TEST_F(LifecycleTest, PersistentObjectsSurviveASingleSceneLoad) {
    engine.Scenes().Register("Next", [](SceneBuild&) {});
    SceneObject* keeper = SceneObject::Create("keeper");
    keeper->AddComponent<Probe>(journal, "k");
    // Must come before the load below, which destroys the objects not marked this way.
    SceneObject::DontDestroyOnLoad(keeper);
    SceneObject* doomed = SceneObject::Create("doomed");
    doomed->AddComponent<Probe>(journal, "d");
    Ref<SceneObject> keeperRef(keeper), doomedRef(doomed);
    journal.Take();

    engine.Scenes().Load("Next");
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(doomedRef);
    // No frame runs after Load, so the old scene is torn down within the call. The missing k lines
    // show that the kept object is neither disabled nor enabled anew on the way.
    EXPECT_EQ(journal.Take(), (Lines{"d.disable", "d.destroy"}));
}

} // namespace
