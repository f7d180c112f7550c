/*
 * Holds the one store backend in a function-local static, which Get() fills if still empty.
 */
#include "engine/services/StoreService.h"

#include "engine/services/DesktopStoreService.h"

namespace engine {

namespace {

std::shared_ptr<StoreService>& Installed() {
    static std::shared_ptr<StoreService> service;
    return service;
}

} // namespace

StoreService& StoreService::Get() {
    std::shared_ptr<StoreService>& service = Installed();
    if (!service) service = std::make_shared<DesktopStoreService>(DesktopStoreService::Options::FromConfig());
    return *service;
}

// Drops the slot's hold on the old backend; don't keep Get()'s reference across this.
void StoreService::Install(std::shared_ptr<StoreService> service) {
    Installed() = std::move(service);
}

} // namespace engine
