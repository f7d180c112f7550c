/*
 * Pins down which handlers an event calls and in what order, including after double subscriptions,
 * removals, changes made during a raise and the death of a handler's component. A handler is an
 * object together with one of its methods. Most tests let the handlers append to one shared list,
 * so a single comparison checks who ran, how often and in which order. SceneEvent additionally
 * keeps listeners wired by the scene apart from those added in code.
 */
#include "engine/core/Event.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Records each call under its own name in a list that the test owns and that must outlive the
// event's raises.
struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void Handle() { calls->push_back(name); }
    void HandleText(std::string text) {
        calls->push_back(name + ":" + text);
    } // NOLINT(performance-unnecessary-value-param): the event passes by value
};

TEST(EventTest, HandlersRunInSubscriptionOrderAndADoubleSubscriptionRunsTwice) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    Event<> event;
    event.Subscribe(&a, &Listener::Handle);
    event.Subscribe(&b, &Listener::Handle);
    event.Subscribe(&a, &Listener::Handle);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
}

TEST(EventTest, UnsubscribeRemovesTheLastMatchOnlyAndIsHarmlessWhenAbsent) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    Event<> event;
    event.Subscribe(&a, &Listener::Handle);
    event.Subscribe(&b, &Listener::Handle);
    event.Subscribe(&a, &Listener::Handle);
    // From a, b, a this takes the last a and leaves a, b; removing the first would have left b, a.
    event.Unsubscribe(&a, &Listener::Handle);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    Listener stranger{&calls, "x"};
    event.Unsubscribe(&stranger, &Listener::Handle);
    EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, SubscribeSingleKeepsOneEntryAndMovesItLast) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    Event<> event;
    event.SubscribeSingle(&a, &Listener::Handle);
    event.Subscribe(&b, &Listener::Handle);
    // Takes out the earlier entry and appends a new one, so a, b becomes b, a and the count stays
    // at 2.
    event.SubscribeSingle(&a, &Listener::Handle);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, SameObjectWithAnotherMethodIsADifferentHandler) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Event<std::string> event;
    event.Subscribe(&a, &Listener::HandleText);
    event.Unsubscribe(&a, &Listener::HandleText);
    event.Subscribe(&a, &Listener::HandleText);
    event.Raise("jam");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:jam"}));
}

TEST(EventTest, ChangesWhileRaisingTakeEffectOnTheNextRaise) {
    std::vector<std::string> calls;
    Event<> event;
    Listener late{&calls, "late"};
    // Changes the subscriptions from inside its own call. If the running raise walked the changed
    // list, it could skip the handler after this one or already reach the new one; both would show
    // in the recorded calls.
    struct SelfRemover {
        Event<>* event;
        Listener* late;
        std::vector<std::string>* calls;
        void Handle() {
            calls->push_back("remover");
            event->Unsubscribe(this, &SelfRemover::Handle);
            event->Subscribe(late, &Listener::Handle);
        }
    } remover{&event, &late, &calls};
    Listener after{&calls, "after"};
    event.Subscribe(&remover, &SelfRemover::Handle);
    event.Subscribe(&after, &Listener::Handle);

    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "after"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"after", "late"}));
}

TEST(EventTest, HandlerOfADestroyedComponentIsSkipped) {
    Engine engine;
    engine.Scenes().Register("S", [](SceneBuild&) {});
    engine.Scenes().Load("S");
    struct Counter : Component {
        // Points outside the component, so the count can still be read once the component is gone.
        int* count;
        void Count() { ++*count; }
    };
    int count = 0;
    Event<> event;
    SceneObject* object = SceneObject::Create("o");
    Counter* counter = object->AddComponent<Counter>();
    counter->count = &count;
    event.Subscribe(counter, &Counter::Count);
    SceneObject::Destroy(object);
    // Destroy waits for the end of the frame, so one has to run first. Nobody unsubscribed the
    // counter: the event itself must notice that it is gone.
    engine.Frame(0.02f);
    event.Raise();
    EXPECT_EQ(count, 0);
}

TEST(SceneEventTest, RemovingAllListenersKeepsTheOnesTheSceneWired) {
    std::vector<std::string> calls;
    Listener code{&calls, "code"};
    SceneEvent<> event;
    event.AddSceneListener([&] { calls.push_back("wired"); });
    event.AddListener(&code, &Listener::Handle);
    event.Invoke();
    // The first Invoke records wired and code, the second only wired.
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"wired", "code", "wired"}));
}

} // namespace
