#pragma once
// Plays a sound item by name: for buttons and animation events.

#include "engine/core/Component.h"

#include <string>

class AudioManager : public engine::Component {
public:
    void Play(const std::string& id);

    void OnCreate() override;
};
