/*
 * Sends named messages to a chain of three objects, root, child and grandchild, and reads back
 * which of them ran the operation. Each object carries a Receiver that binds the names to its
 * methods when it is created and writes labelled lines into one list owned by the fixture. That
 * list shows both who was reached and in what order.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Receiver : Component {
    std::vector<std::string>* calls;
    std::string label;
    // A message finds its method by the name registered here, so the string must match the one the
    // tests send.
    void OnCreate() override {
        RegisterOperation("SetQuality", &Receiver::SetQuality);
        RegisterOperation("Populate", &Receiver::Populate);
    }
    void SetQuality(int level) { calls->push_back(label + ":" + std::to_string(level)); }
    void Populate() { calls->push_back(label + ":populate"); }
};

class MessageTest : public ::testing::Test {
protected:
    MessageTest() {
        engine.Scenes().Register("S", [](SceneBuild&) {});
        // The scene is loaded first, so that the objects created below have one to live in.
        engine.Scenes().Load("S");
        root = SceneObject::Create("root");
        child = SceneObject::Create("child", root);
        grandchild = SceneObject::Create("grandchild", child);
        for (auto [object, label] : {std::pair{root, "root"}, {child, "child"}, {grandchild, "grandchild"}}) {
            Receiver* r = object->AddComponent<Receiver>();
            r->calls = &calls;
            r->label = label;
        }
    }
    Engine engine;
    SceneObject *root, *child, *grandchild;
    // Declared after the engine and so destroyed before it; a Receiver must not write to the list
    // during teardown.
    std::vector<std::string> calls;
};

TEST_F(MessageTest, BroadcastReachesEveryActiveDescendantWithItsArgument) {
    root->BroadcastMessage("SetQuality", 2);
    // The comparison is ordered: a parent hears the message before its child.
    EXPECT_EQ(calls, (std::vector<std::string>{"root:2", "child:2", "grandchild:2"}));
}

TEST_F(MessageTest, BroadcastSkipsInactiveSubtreesAndSendReachesOnlyTheObject) {
    grandchild->SetActive(false);
    root->BroadcastMessage("Populate");
    EXPECT_EQ(calls, (std::vector<std::string>{"root:populate", "child:populate"}));
    calls.clear();
    child->SendMessage("Populate");
    EXPECT_EQ(calls, (std::vector<std::string>{"child:populate"}));
}

TEST_F(MessageTest, WrongArgumentTypeIsLoggedAndNothingRuns) {
    LogCapture log;
    // The name is registered but its method takes an int, so the string must be refused, not
    // converted.
    root->SendMessage("SetQuality", std::string("high"));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.Contains("SetQuality"));
}

} // namespace
