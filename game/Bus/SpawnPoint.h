#pragma once
// A start point of a city: it places the bus on a fresh drive when the city
// loader starts in its place. A resumable drive is placed by the resume.

#include "engine/core/Component.h"

#include <string>

class SpawnPoint : public engine::Component {
public:
    std::string location = "BDG"; // shares its naming with terminals' `map`
    float size = 2.f;             // editor aid: the cube drawn around it

    void OnEnable() override;
};
