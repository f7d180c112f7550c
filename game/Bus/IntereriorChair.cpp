/*
 * Hands out seats by drawing them at random from a shrinking copy of the full list, which Reset
 * refills on enabling. The withheld seats are not particular ones, just however many the draw
 * leaves over.
 */
#include "game/Bus/IntereriorChair.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/UIManager.h"

#include <algorithm>

int IntereriorChair::Limit() const {
    if (EasySaveManager::IsSDD()) return LIMIT_SDD;
    return EasySaveManager::SHD_Upgraded() ? LIMIT_SHD : LIMIT_STANDARD;
}

int IntereriorChair::Total() const {
    return std::max(0, static_cast<int>(chairs.size()) - Limit());
}

int IntereriorChair::Occupied() const {
    return static_cast<int>(chairs.size()) - static_cast<int>(availableChairs.size());
}

void IntereriorChair::Reset() {
    availableChairs = chairs;
}

void IntereriorChair::OnEnable() {
    Reset();
}

engine::SceneObject* IntereriorChair::Chair() {
    // With 40 chairs and a limit of 8, draws succeed until 8 remain, so 32 are handed out, which
    // is what Total gives.
    if (static_cast<int>(availableChairs.size()) <= Limit()) return nullptr;
    const int index = engine::Random::Range(0, static_cast<int>(availableChairs.size()));
    engine::SceneObject* seat = availableChairs[static_cast<std::size_t>(index)].Get();
    availableChairs.erase(availableChairs.begin() + index);
    // Comes after the erase, so Occupied already counts this seat.
    if (UIManager* hud = UIManager::Instance.Get()) hud->UpdatePassengerLabel();
    return seat;
}
