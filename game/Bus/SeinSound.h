#pragma once
// The turn signal's two clicks, called by the flashing animation's events
// so that the sound keeps step with the lamps.

#include "engine/core/Component.h"

class SeinSound : public engine::Component {
public:
    static constexpr const char* WINKER_1 = "Winker_1";
    static constexpr const char* WINKER_2 = "Winker_2";

    void Winker1();
    void Winker2();

    void OnCreate() override;
};
