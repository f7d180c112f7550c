#pragma once
// A plain audio source (not a sound item of the toolkit) that follows the
// HUD's mute.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

class AudioBehaviour : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource; // on the same object, taken at creation

    void Mute(bool b);

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
};
