#pragma once
// The second network on the desktop: initialising needs a game id, loading
// takes the same simulated delay as the first network's adverts and fails
// with it (DesktopAdvertService::Options). Nothing is ever shown.

#include "engine/services/DesktopAdvertService.h"
#include "engine/services/VideoAdvertService.h"

namespace engine {

class DesktopVideoAdvertService : public VideoAdvertService {
public:
    static constexpr const char* INVALID_ARGUMENT = "INVALID_ARGUMENT";
    static constexpr const char* NO_FILL = "NO_FILL";

    DesktopVideoAdvertService() = default;
    explicit DesktopVideoAdvertService(DesktopAdvertService::Options options) : options_(options) {}

    DesktopAdvertService::Options& options() { return options_; }

    void Initialize(const std::string& gameId, bool testMode,
                    std::weak_ptr<VideoAdvertListener> listener) override;
    void Load(const std::string& placementId) override;

private:
    DesktopAdvertService::Options options_;
    std::weak_ptr<VideoAdvertListener> listener_;
    bool initialized_ = false;
};

} // namespace engine
