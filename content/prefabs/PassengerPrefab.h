#pragma once
// The passengers as pooled templates, one per cut (a man, a woman in a
// hijab, a school pupil), each coming in its cut's wardrobe of clothes: a
// jointed body with the passengers' animator, the body collider that the
// boarding passengers' rays see, the ray's origin at chest height, and the
// walking speeds. The drive's AI registry holds them.

#include "content/meshes/PersonMesh.h"
#include "game/Essentials/Prefab.h"

#include <vector>

class PassengerBehaviour;

namespace content {

class PassengerPrefab {
public:
    static constexpr float WALK_SPEED = 1.3f;  // m/s, the walk clip's stride
    static constexpr float STAIR_SPEED = 0.8f; // m/s up and down the bus's steps
    static constexpr float RAY_LENGTH = 0.7f;  // how close they follow one another
    static constexpr float BODY_RADIUS = 0.22f;
    static constexpr float BODY_HEIGHT = 1.6f;

    // Builds one passenger of a cut as a root of the scene receiving new
    // objects, in the first of its clothes (the pool dresses it anew each
    // time it hands it out).
    static PassengerBehaviour* Build(eBodyCut cut);
    // The templates, made once per run, so that the pool keys them alike
    // wherever they are asked for.
    static const std::vector<Prefab<PassengerBehaviour>>& Templates();
};

} // namespace content
