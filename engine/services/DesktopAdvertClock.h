#pragma once
// The desktop advert backends' sense of time: calls put off by some
// seconds of real time (adverts load and play on while the game is paused),
// run on the main thread from the next frame on by a component on an
// object that survives scene changes, made when first needed.

#include "engine/core/Component.h"

#include <functional>

namespace engine {

class DesktopAdvertClock : public Component {
public:
    // Never runs `call` inside this call, even with no delay.
    static void After(float seconds, std::function<void()> call);
    // Forgets every pending call (a test starting afresh).
    static void Clear();
    static std::size_t Pending();

    void OnUpdate() override;
};

} // namespace engine
