#pragma once
// Links on the desktop: web and store links open in the browser and a
// shared picture opens its folder in the file manager, both through
// xdg-open with an argument vector (no shell). No app of a phone is
// installed here, except those the configuration names
// ("links.desktop.installed_apps", comma separated), for trying the cross
// promotion's paths. What was opened is counted for tests.

#include "engine/services/PlatformLinks.h"

#include <string>
#include <vector>

namespace engine {

class DesktopPlatformLinks : public PlatformLinks {
public:
    struct Options {
        std::vector<std::string> installedApps;

        static Options FromConfig();
    };

    static constexpr const char* OPEN_PROGRAM = "xdg-open";

    DesktopPlatformLinks() = default;
    explicit DesktopPlatformLinks(Options options) : options_(std::move(options)) {}

    Options& options() { return options_; }
    const std::vector<std::string>& Opened() const { return opened_; }

    bool OpenUrl(const std::string& url) override;
    bool Share(const ShareRequest& request) override;
    bool IsAppInstalled(const std::string& applicationId) override;

private:
    bool Open(const std::string& target);

    Options options_;
    std::vector<std::string> opened_;
};

} // namespace engine
