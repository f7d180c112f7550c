/*
 * Holds the one advert backend in use and makes the desktop one when Get finds none installed.
 */
#include "engine/services/AdvertService.h"

#include "engine/services/DesktopAdvertService.h"

namespace engine {

namespace {

// A local static is built on first use, whichever caller comes first.
std::shared_ptr<AdvertService>& Installed() {
    static std::shared_ptr<AdvertService> service;
    return service;
}

} // namespace

AdvertService& AdvertService::Get() {
    std::shared_ptr<AdvertService>& service = Installed();
    if (!service)
        service = std::make_shared<DesktopAdvertService>(DesktopAdvertService::Options::FromConfig());
    return *service;
}

void AdvertService::Install(std::shared_ptr<AdvertService> service) {
    Installed() = std::move(service);
}

} // namespace engine
