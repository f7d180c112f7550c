#pragma once
// The platform's game service as the wallet and the trip result reach it.
// Sign-in, leaderboards and the views come with the services. Until then
// this is the service's local stand-in: every increment and unlock is kept
// in the save store (under "gpgs-steps-" and "gpgs-unlocked-" followed by
// the achievement's id) and logged, so that nothing earned before the real
// service arrives is lost.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

class GooglePlayGameServices : public engine::Component {
public:
    static constexpr const char* STEPS_PREFIX = "gpgs-steps-";
    static constexpr const char* UNLOCKED_PREFIX = "gpgs-unlocked-";

    static inline engine::Ref<GooglePlayGameServices> _Instance;

    // The platform's "report 100 % progress" call; true when the service
    // accepted it. Installed by the services layer.
    static inline std::function<bool(const std::string& id)> reportUnlock;

    // Passed to the service whatever the sign-in state; unlocking twice is harmless.
    static void UnlockAchievement(const std::string& id);
    // Adds `steps` to an incremental achievement; 0 steps is a valid report.
    static void IncrementAchievement(const std::string& id, int steps);
    // What the stand-in holds.
    static int AchievementSteps(const std::string& id);
    static bool AchievementUnlocked(const std::string& id);

    void OnCreate() override { _Instance = this; }
};
