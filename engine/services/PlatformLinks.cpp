/*
 * Checks web links and holds the run's link backend, which Get creates for the desktop when none
 * is installed.
 */
#include "engine/services/PlatformLinks.h"

#include "engine/services/DesktopPlatformLinks.h"

#include <algorithm>

namespace engine {

namespace {

std::shared_ptr<PlatformLinks>& Installed() {
    static std::shared_ptr<PlatformLinks> links;
    return links;
}

} // namespace

bool PlatformLinks::WebLink(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    const std::size_t host = url.find("://") + 3;
    return scheme && url.size() > host && url.size() <= 2048 &&
           std::none_of(url.begin(), url.end(), [](char c) {
               // Where char is signed, UTF-8 bytes would be negative and count as control
               // characters without this cast.
               const auto u = static_cast<unsigned char>(c);
               return u <= 0x20 || u == 0x7f;
           });
}

PlatformLinks& PlatformLinks::Get() {
    std::shared_ptr<PlatformLinks>& links = Installed();
    if (!links) links = std::make_shared<DesktopPlatformLinks>(DesktopPlatformLinks::Options::FromConfig());
    return *links;
}

void PlatformLinks::Install(std::shared_ptr<PlatformLinks> links) {
    Installed() = std::move(links);
}

} // namespace engine
