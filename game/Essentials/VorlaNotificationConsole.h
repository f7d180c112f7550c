#pragma once
// The game's reminders. Every start clears what is pending and what is
// shown, then schedules two reminders timed from that start: saving to the
// cloud after an hour, and the children waiting for the Bimbaro horn after
// five. So only the latest start's two are ever pending. The lobby's
// notification switch is not asked: the reminders come whatever it says.
//
// One instance lives for the whole run: it leaves its parent, survives
// scene changes, and a later one destroys itself at once.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <chrono>
#include <optional>
#include <string>

namespace engine {
class NotificationService;
}

class VorlaNotificationConsole : public engine::Component {
public:
    using Clock = std::chrono::system_clock;

    static constexpr const char* ReminderChannelId = "reminder_channel1";
    static constexpr const char* ReminderChannelName = "Reminder Channel";
    static constexpr const char* ReminderChannelDescription = "Reminder notifications";

    static inline engine::Ref<VorlaNotificationConsole> Instance;
    // The notification manager; the installed service when left empty.
    engine::NotificationService* manager = nullptr;

    void SendNotification(const std::string& title, const std::string& body, Clock::time_point deliveryTime,
                          std::optional<int> badgeNumber = std::nullopt, bool reschedule = false,
                          const std::string& channelId = "", const std::string& smallIcon = "",
                          const std::string& largeIcon = "");
    // The free gift's hook: notes when its reminder would come, schedules nothing.
    static void FreeCoinReminder(const std::string& title, const std::string& body, Clock::time_point d);
    void BimbaroReminder();

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::NotificationService& Manager();
    bool duplicate_ = false;
};
