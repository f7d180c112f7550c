#pragma once
// The ears of the scene, put on the camera object. 3D sounds are heard from
// this object's position and facing; the most recently enabled listener
// wins while it stays enabled.

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The listener in charge, or null.
    static AudioListener* Active();
};

} // namespace engine
