// A routine in the game waits on a request the way it waits on a scene
// load, and the reply reaches it through the frame, on the main thread.

#include "engine/net/NetSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/net/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// Turns one request into plain fields that a test can read once the routine has ended. A failed
// reply is folded into the body as "Error " plus its text, so both outcomes are checked through
// the same string.
class Fetcher : public engine::Component {
public:
    std::string url;
    std::string body;
    bool finished = false;
    std::thread::id resumedOn;

    engine::Routine Fetch() {
        auto reply = engine::NetSystem::Send(engine::HttpRequest::Get(url));
        // The routine is suspended here until the reply is done. Result() is read only after that,
        // and the thread noted next is the one that resumed it.
        co_await engine::WaitFor(reply);
        resumedOn = std::this_thread::get_id();
        body = reply->Result().Succeeded() ? reply->Result().body : "Error " + reply->Result().error;
        finished = true;
    }
};

TEST(NetSystemTest, ARoutineWaitsForItsReplyThroughTheFrame) {
    nettest::LoopbackServer<> http;
    http.server.Get("/test", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("pong", "text/plain");
    });
    http.Start();

    // Declared after the server, so it is destroyed first, while the server can still answer.
    engine::Engine engine;
    engine.AddSystem<engine::NetSystem>(engine::HttpClientConfig{});
    auto* fetcher = engine::SceneObject::Create("Fetcher")->AddComponent<Fetcher>();
    fetcher->url = http.Url("/test");
    fetcher->StartRoutine(fetcher->Fetch());
    // Game time advances 0.02 s a frame without waiting for the network, so each frame also sleeps
    // 1 ms of real time. The 3000-frame cap turns a lost reply into a failed assert instead of a
    // hang.
    for (int frame = 0; frame < 3000 && !fetcher->finished; ++frame) {
        engine.Frame(0.02);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(fetcher->finished);
    EXPECT_EQ(fetcher->body, "pong");
    EXPECT_EQ(fetcher->resumedOn, std::this_thread::get_id());
}

// This engine gets no NetSystem, so the reply fails by itself and two frames are enough, with no
// sleeping.
TEST(NetSystemTest, WithoutANetworkARequestFailsAtOnce) {
    engine::Engine engine;
    auto* fetcher = engine::SceneObject::Create("Fetcher")->AddComponent<Fetcher>();
    fetcher->url = "http://127.0.0.1:1/";
    fetcher->StartRoutine(fetcher->Fetch());
    engine.RunFrames(2, 0.02);
    ASSERT_TRUE(fetcher->finished);
    EXPECT_EQ(fetcher->body, "Error this run has no network");
}

} // namespace
