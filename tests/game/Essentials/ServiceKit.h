#pragma once
// A drive scene with fresh desktop services installed (quick answers), so
// that each test of the purchases, the game service, the reminders and the
// links starts from nothing and sees what the backend was asked.

#include "engine/core/Log.h"
#include "engine/services/DesktopAdvertClock.h"
#include "engine/services/DesktopGameService.h"
#include "engine/services/DesktopNotificationService.h"
#include "engine/services/DesktopPlatformLinks.h"
#include "engine/services/DesktopProcess.h"
#include "engine/services/DesktopStoreService.h"
#include "tests/game/Bus/DriveFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace gametest {

class ServiceFixture : public DriveFixture {
public:
    static constexpr float ANSWER = 0.1f; // seconds each answer takes

protected:
    ServiceFixture() {
        engine::DesktopAdvertClock::Clear();
        engine::DesktopStoreService::Options storeOptions;
        storeOptions.delay = ANSWER;
        store = std::make_shared<engine::DesktopStoreService>(storeOptions);
        engine::StoreService::Install(store);
        engine::DesktopGameService::Options gameOptions;
        gameOptions.delay = ANSWER;
        games = std::make_shared<engine::DesktopGameService>(gameOptions);
        engine::GameService::Install(games);
        notifications = std::make_shared<engine::DesktopNotificationService>();
        engine::NotificationService::Install(notifications);
        links = std::make_shared<engine::DesktopPlatformLinks>();
        engine::PlatformLinks::Install(links);
        // Nothing starts for real: the helpers a test expects are "on PATH".
        engine::DesktopProcess::spawner = [this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return true;
        };
        engine::DesktopProcess::programs = {"notify-send", "xdg-open"};
    }
    ~ServiceFixture() override {
        engine::DesktopProcess::spawner = nullptr;
        engine::DesktopProcess::programs.clear();
        engine::DesktopAdvertClock::Clear();
        engine::StoreService::Install(nullptr);
        engine::GameService::Install(nullptr);
        engine::NotificationService::Install(nullptr);
        engine::PlatformLinks::Install(nullptr);
    }

    std::shared_ptr<engine::DesktopStoreService> store;
    std::shared_ptr<engine::DesktopGameService> games;
    std::shared_ptr<engine::DesktopNotificationService> notifications;
    std::shared_ptr<engine::DesktopPlatformLinks> links;
    std::vector<std::vector<std::string>> started; // programs the services started
    engine::LogCapture log;
};

} // namespace gametest
