/*
 * Passes a request to the client of the current engine's NetSystem; without an engine or that
 * system, the result is an already failed operation.
 */
#include "engine/net/NetSystem.h"

#include "engine/core/Engine.h"

#include <utility>

namespace engine {

std::shared_ptr<HttpOperation> NetSystem::Send(HttpRequest request) {
    if (Engine* engine = Engine::TryCurrent())
        if (auto* net = engine->GetSystem<NetSystem>()) return net->client_.Send(std::move(request));
    return HttpOperation::Failed("this run has no network");
}

} // namespace engine
