#include "game/Essentials/RateManager.h"

#include "engine/core/Log.h"

void RateManager::Check() {
    engine::Log::Info("rating prompt: checked at the trip result");
}
