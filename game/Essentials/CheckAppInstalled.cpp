/*
 * Passes the question to the platform service and turns a standard exception into a logged warning
 * and false.
 */
#include "game/Essentials/CheckAppInstalled.h"

#include "engine/core/Log.h"
#include "engine/services/PlatformLinks.h"

#include <exception>

bool CheckAppInstalled::IsAppInstalled(const std::string& bundleID) {
    try {
        return engine::PlatformLinks::Get().IsAppInstalled(bundleID);
    } catch (const std::exception& e) {
        engine::Log::Warning("exception", e.what());
        return false;
    }
}
