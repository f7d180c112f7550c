#pragma once
// The engine's network: one HttpClient, polled at the start of every frame
// so that replies complete on the main thread before the frame's
// components and routines run. Game code sends through the static Send():
//
//     auto reply = engine::NetSystem::Send(engine::HttpRequest::Get(url));
//     co_await engine::WaitFor(reply);
//     if (reply->Result().Succeeded()) ...

#include "engine/core/EngineSystem.h"
#include "engine/net/HttpClient.h"

#include <memory>

namespace engine {

class NetSystem : public EngineSystem {
public:
    explicit NetSystem(HttpClientConfig config = HttpClientConfig::FromConfig())
        : client_(std::move(config)) {}

    void OnFrameBegin() override { client_.Poll(); }
    HttpClient& Client() { return client_; }

    // Through the current engine's NetSystem. A run without one (most
    // tests) gives an operation that is done at once with a network error,
    // so a caller's failure path runs as it would offline.
    static std::shared_ptr<HttpOperation> Send(HttpRequest request);

private:
    HttpClient client_;
};

} // namespace engine
