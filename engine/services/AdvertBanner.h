#pragma once
// A banner view of an advert network, created by unit id at an edge of the
// screen; it reports whether its advert loaded.

#include <functional>
#include <string>

namespace engine {

enum class eBannerPosition { Top, Bottom };

class AdvertBanner {
public:
    virtual ~AdvertBanner() = default;

    std::function<void(const std::string& responseInfo)> onLoaded;
    std::function<void(const std::string& error)> onLoadFailed;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;
    // Removes the banner; no event arrives after this.
    virtual void Destroy() = 0;
};

} // namespace engine
