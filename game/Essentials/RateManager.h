#pragma once
// The rating prompt as the trip result reaches it. The prompt itself (when
// to ask, the store link, the stored answer) comes with the services; this
// stand-in only notes that the game would ask now.

class RateManager {
public:
    RateManager() = delete;
    static void Check();
};
