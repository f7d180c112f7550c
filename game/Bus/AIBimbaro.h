#pragma once
// An AI bus answering the player's Bimbaro horn: a second after the
// player sounds a tune it plays one of its own. It hears the horn only
// while a scene event has switched listening on (`CanBimbaro(true)`);
// a pooled bus, which loses its listening each time it is parked, sets
// `listenWhenEnabled` to start listening again as it comes back.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

class AIBimbaro : public engine::Component {
public:
    static constexpr float ANSWER_DELAY = 1.f;

    engine::Ref<engine::AudioSource> audioSource;
    std::vector<std::shared_ptr<const engine::AudioClip>> bimbaro;
    bool listenWhenEnabled = false;

    AIBimbaro();
    // Every call with true adds a listening; false takes one away.
    void CanBimbaro(bool b);
    void Bimbaro();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine BimbaroHorn();

    int listening_ = 0;
};
