#include "game/Essentials/GooglePlayGameServices.h"

#include "engine/core/Log.h"

void GooglePlayGameServices::UnlockAchievement(const std::string& id) {
    const bool accepted = reportUnlock && reportUnlock(id);
    engine::Log::Info(accepted ? "Achievement Unlocked." : "Failed to unlock achievement.");
}
