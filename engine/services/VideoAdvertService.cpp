/*
 * Holds the video advert backend in one shared slot that Get() fills when empty.
 */
#include "engine/services/VideoAdvertService.h"

#include "engine/services/DesktopVideoAdvertService.h"

namespace engine {

namespace {

std::shared_ptr<VideoAdvertService>& Installed() {
    static std::shared_ptr<VideoAdvertService> service;
    return service;
}

} // namespace

VideoAdvertService& VideoAdvertService::Get() {
    std::shared_ptr<VideoAdvertService>& service = Installed();
    if (!service)
        service = std::make_shared<DesktopVideoAdvertService>(DesktopAdvertService::Options::FromConfig());
    return *service;
}

// Null empties the slot, and the next Get() calls FromConfig() again for a new desktop backend.
void VideoAdvertService::Install(std::shared_ptr<VideoAdvertService> service) {
    Installed() = std::move(service);
}

} // namespace engine
