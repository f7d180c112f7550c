/*
 * Keeps a shared list of the enabled bounds and tests positions against them; enabling adds a
 * component and disabling removes it.
 */
#include "game/Essentials/MapBounds.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

// The list is created on first use, so it exists however early a component is enabled.
std::vector<engine::Ref<MapBounds>>& MapBounds::Live() {
    static std::vector<engine::Ref<MapBounds>> live;
    return live;
}

// The corners may come in any order: (5, 0) and (-5, 10) are stored as (-5, 0) and (5, 10).
void MapBounds::SetGround(const engine::Vector2& min, const engine::Vector2& max) {
    groundMin = glm::min(min, max);
    groundMax = glm::max(min, max);
}

bool MapBounds::Contains(const engine::Vector3& position) const {
    // Only the object's position is taken off; its rotation and scale do not count. The y of the
    // ground vectors holds world z.
    const engine::Vector3 p = position - GetTransform().Position();
    // Written so that a NaN fails every comparison and lands outside.
    return p.x >= groundMin.x && p.x <= groundMax.x && p.z >= groundMin.y && p.z <= groundMax.y &&
           p.y >= -DEPTH && p.y <= HEIGHT;
}

bool MapBounds::AnyLoaded() {
    return std::any_of(Live().begin(), Live().end(), [](const engine::Ref<MapBounds>& b) { return b.Get(); });
}

bool MapBounds::OnAnyMap(const engine::Vector3& position) {
    return std::any_of(Live().begin(), Live().end(), [&](const engine::Ref<MapBounds>& b) {
        const MapBounds* bounds = b.Get();
        return bounds && bounds->Contains(position);
    });
}

void MapBounds::OnEnable() {
    Live().emplace_back(this);
}

void MapBounds::OnDisable() {
    auto& live = Live();
    // References whose object is already gone are swept out along with this one.
    live.erase(std::remove_if(live.begin(), live.end(),
                              [this](const engine::Ref<MapBounds>& b) { return !b || b.Get() == this; }),
               live.end());
}
