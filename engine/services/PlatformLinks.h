#pragma once
// The phone's links out of the game: opening a web or store link, handing
// a picture to the share sheet, asking whether another app is installed.
// One backend is installed for the run: on the desktop DesktopPlatformLinks
// (the browser and the file manager through xdg-open); a phone build
// installs intents behind the same calls (docs/android.md names them).

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct ShareRequest {
    std::filesystem::path file;
    std::string mimeType;
    std::string text;
    std::string subject;
};

class PlatformLinks {
public:
    virtual ~PlatformLinks() = default;

    // Only http and https links are opened; false (logged) otherwise.
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual bool Share(const ShareRequest& request) = 0;
    // False when it cannot tell.
    virtual bool IsAppInstalled(const std::string& applicationId) = 0;

    // Whether `url` is a plain http or https link that a browser may open:
    // no spaces or control characters, nothing a program could read as an option.
    static bool WebLink(const std::string& url);

    static PlatformLinks& Get();
    // Null puts back the default on the next Get().
    static void Install(std::shared_ptr<PlatformLinks> links);
};

} // namespace engine
