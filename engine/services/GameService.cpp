/*
 * Holds the one game service of the run and creates the desktop one on first use.
 */
#include "engine/services/GameService.h"

#include "engine/services/DesktopGameService.h"

namespace engine {

namespace {

// A local static is built on the first call, so it is ready even for code that runs during static
// initialisation.
std::shared_ptr<GameService>& Installed() {
    static std::shared_ptr<GameService> service;
    return service;
}

} // namespace

GameService& GameService::Get() {
    std::shared_ptr<GameService>& service = Installed();
    if (!service) service = std::make_shared<DesktopGameService>(DesktopGameService::Options::FromConfig());
    return *service;
}

// References from an earlier Get() stay valid only while something else still owns the old
// service.
void GameService::Install(std::shared_ptr<GameService> service) {
    Installed() = std::move(service);
}

} // namespace engine
