#pragma once
// Sits in a scene that comes in behind a loading screen (a city): once the
// scene is up, the loading screen has done its work and goes.

#include "engine/core/Component.h"

class Map : public engine::Component {
public:
    static constexpr const char* LOADING_SCENE = "Loading";

    void OnEnable() override;
};
