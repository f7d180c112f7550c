/*
 * Hands links and shared files to the desktop by way of DesktopProcess. OpenUrl and Share each
 * check their input first and then meet in Open, which records the target and starts the helper
 * program. IsAppInstalled starts nothing and answers from the configured list alone.
 */
#include "engine/services/DesktopPlatformLinks.h"

#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/services/ConfigList.h"
#include "engine/services/DesktopProcess.h"

#include <algorithm>
#include <system_error>

namespace engine {

DesktopPlatformLinks::Options DesktopPlatformLinks::Options::FromConfig() {
    Options options;
    options.installedApps = ConfigListItems(Config::GetString("links.desktop.installed_apps", ""));
    return options;
}

// The target is recorded before the helper is looked up, so Opened() lists it even when nothing
// could be started. True means only that the helper started, not that it managed to open the
// target.
bool DesktopPlatformLinks::Open(const std::string& target) {
    opened_.push_back(target);
    if (!DesktopProcess::Find(OPEN_PROGRAM)) {
        Log::Info("links: no ", OPEN_PROGRAM, " on this desktop; would open ", target);
        return false;
    }
    return DesktopProcess::Start({OPEN_PROGRAM, target});
}

// A refused link returns before Open and so never appears in Opened().
bool DesktopPlatformLinks::OpenUrl(const std::string& url) {
    if (!WebLink(url)) {
        Log::Warning("links: \"", url, "\" is no web link; not opened");
        return false;
    }
    return Open(url);
}

bool DesktopPlatformLinks::Share(const ShareRequest& request) {
    // Only a file that exists, named absolutely: xdg-open must not read it as an option.
    std::error_code error;
    // The error_code overloads report a bad path through `error` instead of throwing, so each
    // failure ends in the warning and false.
    const std::filesystem::path file = std::filesystem::absolute(request.file, error);
    if (error || !std::filesystem::is_regular_file(file, error)) {
        Log::Warning("links: nothing to share at ", request.file.string());
        return false;
    }
    Log::Info("share: ", file.filename().string(), " (", request.mimeType, ") \"", request.subject, "\"");
    // The folder is opened, not the file: sharing /tmp/a/shot.png opens /tmp/a.
    return Open(file.parent_path().string());
}

bool DesktopPlatformLinks::IsAppInstalled(const std::string& applicationId) {
    return std::find(options_.installedApps.begin(), options_.installedApps.end(), applicationId) !=
           options_.installedApps.end();
}

} // namespace engine
