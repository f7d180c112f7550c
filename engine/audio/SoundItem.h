#pragma once
// A named sound the game plays through the sound toolkit: one or more clips
// (one is picked at random each time), the category it is stopped with, its
// volume, whether it loops and whether it sounds from a place in the world.

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class eSoundPlacement { TwoD, ThreeD };

struct SoundItem {
    std::string name;
    std::vector<std::shared_ptr<const AudioClip>> clips;
    std::string category;
    float volume = 1.f; // 0..1
    bool loop = false;
    eSoundPlacement placement = eSoundPlacement::TwoD;
    // Rolloff of a 3D item, in metres: full volume up to minDistance, then
    // falling with the inverse of the distance up to maxDistance.
    float minDistance = 2.f;
    float maxDistance = 300.f;
};

} // namespace engine
