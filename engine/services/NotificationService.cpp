/*
 * Keeps the run's single notification backend in one shared slot, which Get fills with the desktop
 * service if it is empty and Install overwrites.
 */
#include "engine/services/NotificationService.h"

#include "engine/services/DesktopNotificationService.h"

namespace engine {

namespace {

std::shared_ptr<NotificationService>& Installed() {
    static std::shared_ptr<NotificationService> service;
    return service;
}

} // namespace

// The configuration is read only when the default is created, so a backend installed beforehand
// avoids that altogether.
NotificationService& NotificationService::Get() {
    std::shared_ptr<NotificationService>& service = Installed();
    if (!service)
        service =
            std::make_shared<DesktopNotificationService>(DesktopNotificationService::Options::FromConfig());
    return *service;
}

void NotificationService::Install(std::shared_ptr<NotificationService> service) {
    Installed() = std::move(service);
}

} // namespace engine
