#pragma once
// Whether a query (ray cast, sphere overlap) reports trigger colliders.

namespace engine {

enum class eTriggerQuery {
    UseGlobal, // follow Physics::SetQueriesHitTriggers
    Ignore,
    Collide,
};

} // namespace engine
