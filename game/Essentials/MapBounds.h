#pragma once
// The ground of a city scene, for checks that must know whether a place is
// in a loaded city at all: a drive stored off the ground (a damaged save,
// a bus that fell through the world) must not be taken up there, or the
// bus falls for ever. The city's builder sets the ground on the city's
// root object, so it is known before anything else in the city is enabled
// (a start point asks as it is enabled). Every city loaded counts.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

class MapBounds : public engine::Component {
public:
    // The cities are flat and a checkpoint sees the bus on its road: a
    // place far below or above the ground is no place to drive from.
    static constexpr float DEPTH = 20.f;   // metres below the ground still inside
    static constexpr float HEIGHT = 500.f; // metres above it

    // The ground's extent in x and z, metres from this object's position.
    engine::Vector2 groundMin{0.f};
    engine::Vector2 groundMax{0.f};

    void SetGround(const engine::Vector2& min, const engine::Vector2& max);
    bool Contains(const engine::Vector3& position) const;

    // Whether any loaded city has said where its ground is.
    static bool AnyLoaded();
    // On the ground of a loaded city. False for a position that is not
    // finite, and false while no city is loaded.
    static bool OnAnyMap(const engine::Vector3& position);

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<engine::Ref<MapBounds>>& Live();
};
