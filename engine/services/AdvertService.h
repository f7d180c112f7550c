#pragma once
// The advert network the game earns from: initialise it, load rewarded and
// interstitial adverts by unit id, create banners. One backend is installed
// for the run: on the desktop DesktopAdvertService (adverts of the game's
// own, shown in the game's window); a phone build installs its network's
// kit behind the same calls (docs/services.md names them).
//
// Every callback runs later on the main thread, never inside the call that
// asked for it, so a caller may hold or drop what it is given freely.

#include "engine/services/Advert.h"
#include "engine/services/AdvertBanner.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class eAdvertFormat { Rewarded, Interstitial };

class AdvertService {
public:
    // The advert, or null with the network's error.
    using LoadCallback = std::function<void(std::shared_ptr<Advert> advert, const std::string& error)>;

    virtual ~AdvertService() = default;

    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual void Load(eAdvertFormat format, const std::string& unitId, LoadCallback onLoaded) = 0;
    // The standard banner size at `position`; it loads at once.
    virtual std::shared_ptr<AdvertBanner> CreateBanner(const std::string& unitId,
                                                       eBannerPosition position) = 0;

    // The installed backend; the desktop one (from the configuration) when
    // none was installed.
    static AdvertService& Get();
    // Null puts back the default on the next Get().
    static void Install(std::shared_ptr<AdvertService> service);
};

} // namespace engine
