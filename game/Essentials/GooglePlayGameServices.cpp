#include "game/Essentials/GooglePlayGameServices.h"

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"

#include <algorithm>
#include <cstdint>
#include <limits>

void GooglePlayGameServices::UnlockAchievement(const std::string& id) {
    const bool accepted = reportUnlock && reportUnlock(id);
    engine::SaveStore::SaveBool(UNLOCKED_PREFIX + id, true);
    engine::Log::Info(accepted ? "Achievement Unlocked." : "Failed to unlock achievement.");
}

void GooglePlayGameServices::IncrementAchievement(const std::string& id, int steps) {
    // Steps only ever add up; a negative report is the caller's fault.
    const std::int64_t sum = static_cast<std::int64_t>(AchievementSteps(id)) + std::max(steps, 0);
    const auto held =
        static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
    engine::SaveStore::SaveInt(STEPS_PREFIX + id, held);
    engine::Log::Info("achievement ", id, " +", steps, " = ", held);
}

int GooglePlayGameServices::AchievementSteps(const std::string& id) {
    return std::max(engine::SaveStore::LoadInt(STEPS_PREFIX + id, 0), 0);
}

bool GooglePlayGameServices::AchievementUnlocked(const std::string& id) {
    return engine::SaveStore::LoadBool(UNLOCKED_PREFIX + id, false);
}
