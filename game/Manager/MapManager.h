#pragma once
// The city loader as the start points see it so far: which city this drive
// starts in. Loading and streaming the city come with the lobby.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

class MapManager : public engine::Component {
public:
    static inline engine::Ref<MapManager> _Instance;

    std::string startMap;
    std::string targetMap = "BDG";

    // The empty text while no city loader is live.
    static std::string StartMap();

    void OnCreate() override { _Instance = this; }
};
