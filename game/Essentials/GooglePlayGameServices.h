#pragma once
// The platform's game service as the wallet and the trip result reach it.
// Sign-in, leaderboards and the views come with the services; until a
// backend is installed an unlock is reported as failed.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

class GooglePlayGameServices : public engine::Component {
public:
    static inline engine::Ref<GooglePlayGameServices> _Instance;

    // The platform's "report 100 % progress" call; true when the service
    // accepted it. Installed by the services layer.
    static inline std::function<bool(const std::string& id)> reportUnlock;

    // Passed to the service whatever the sign-in state; unlocking twice is harmless.
    static void UnlockAchievement(const std::string& id);

    void OnCreate() override { _Instance = this; }
};
