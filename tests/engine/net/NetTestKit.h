#pragma once
// Waiting on the client without a frame loop, as a tool would.

#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace nettest {

// Polls until the operation is done; a test that would wait longer than a
// minute has hung, and fails instead of blocking the suite.
inline const engine::HttpResult& Await(engine::HttpClient& client,
                                       const std::shared_ptr<engine::HttpOperation>& operation) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!operation->IsDone() && std::chrono::steady_clock::now() < giveUp) {
        client.WaitForReplies(std::chrono::milliseconds(200));
        client.Poll();
    }
    EXPECT_TRUE(operation->IsDone()) << "the request never ended";
    return operation->Result();
}

inline engine::HttpResult Fetch(engine::HttpClient& client, engine::HttpRequest request) {
    return Await(client, client.Send(std::move(request)));
}

} // namespace nettest
