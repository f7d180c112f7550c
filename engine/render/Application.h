#pragma once
// What the platform tells the game about the app as a whole. The app's
// event loop reports focus changes here; the HUD subscribes to
// OnFocusChanged to pause itself when the player switches away.

#include "engine/core/Event.h"

namespace engine {

class Application {
public:
    // Raised with false when the window loses the focus (or the app goes to
    // the background) and with true when it comes back; only on a change.
    static Event<bool> OnFocusChanged;
    static bool IsFocused();
    // Called by the platform loop.
    static void SetFocused(bool focused);
};

} // namespace engine
