#pragma once
// The lobby's cloud page: the signed-in address, this device's garage and
// coins beside the cloud's copy, upload and restore, the recovery code
// shown and a field to type one in, with the busy sign, the try-again
// panel and the not-signed-in notice and popup. CloudDataManager is its
// behaviour; the endpoints come from the configuration.

#include "game/Essentials/GameData.h"

namespace engine {
class SceneObject;
}

class CloudDataManager;

namespace content {

class CloudPageBuilder {
public:
    // On `parent` (a canvas or a page of one), hidden until the lobby opens it.
    static CloudDataManager* Build(engine::SceneObject& parent, const GarageSizes& sizes);
};

} // namespace content
