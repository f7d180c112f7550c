#pragma once
// The bus's passenger seats. Some seats stay unusable depending on the body
// chosen in the garage: the double-decker withholds 11, the standard body
// 8, and the high-deck upgrade none.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class SceneObject;
}

class IntereriorChair : public engine::Component {
public:
    static constexpr int LIMIT_SDD = 11;
    static constexpr int LIMIT_STANDARD = 8;
    static constexpr int LIMIT_SHD = 0;

    // Every seat: a passenger sits at its position facing its forward axis.
    std::vector<engine::Ref<engine::SceneObject>> chairs;
    // The free seats: a fresh copy of `chairs` at every reset.
    std::vector<engine::Ref<engine::SceneObject>> availableChairs;

    // Seats that stay empty whatever happens.
    int Limit() const;
    // Usable seats (never below 0, whatever the scene holds).
    int Total() const;
    int Occupied() const;

    void Reset();
    // Takes a usable free seat at random, or null when none is left.
    engine::SceneObject* Chair();

    void OnEnable() override;
};
