#pragma once
// A group of children at the roadside calling for the Bimbaro horn. When
// the bus comes near (the detector's player-enter, wired to Activate) the
// chant starts; if the player then sounds the horn the children cheer
// ("Bocah_Cheer"), the chant stops and the trip's Bimbaro score rises by
// one. A group pays at most once per enabling; leaving without a honk
// (player-exit, wired to Boo) only stops the chant. The group always turns
// to face the bus.

#include "engine/core/Object.h"
#include "game/Essentials/PlayerDetector.h"

namespace engine {
class AudioSource;
}

class BimbaroGroup : public PlayerDetector {
public:
    static constexpr const char* CHEER_ITEM = "Bocah_Cheer";

    bool isActive = false;
    bool giveBonus = false;
    engine::Ref<engine::AudioSource> audioSource; // the chant

    BimbaroGroup();
    void Activate();
    void HearBimbaro();
    void Boo();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
};
