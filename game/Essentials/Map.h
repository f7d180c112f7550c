#pragma once
// Sits in a scene that comes in behind a loading screen (a city): once the
// scene is up, the loading screen has done its work and goes. It also
// tells the city loader when the city cannot be driven.

#include "engine/core/Component.h"

#include <string>

class Map : public engine::Component {
public:
    static constexpr const char* LOADING_SCENE = "Loading";

    // The loading screen this scene comes in behind.
    std::string loadingScene = LOADING_SCENE;
    // Why no drive can start in this city, in one line ("Bandung.json:
    // roads[2].lanes: ..."): its map did not read, or nothing in it places
    // the bus. Empty when a drive can.
    std::string fault;

    void OnEnable() override;
};
