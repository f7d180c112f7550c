#pragma once
// Local notifications: reminders the game schedules for later, which the
// platform shows even while the game is not running. One backend is
// installed for the run: on the desktop DesktopNotificationService (the
// desktop's notification service, or the log); a phone build installs the
// platform's notification manager behind the same calls (docs/services.md
// names them).

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

struct Notification {
    int id = 0; // given when it is scheduled
    std::string title;
    std::string body;
    std::string group;
    std::chrono::system_clock::time_point deliveryTime;
    std::string smallIcon;
    std::string largeIcon;
    bool autoCancel = true;
    std::optional<int> badgeNumber;
    bool reschedule = false; // scheduled again after the device restarts
};

struct NotificationListener {
    std::function<void(const Notification&)> onDelivered;
    std::function<void(const Notification&)> onExpired;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;

    virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
    virtual void CancelAllPending() = 0;
    virtual void DismissAllShown() = 0;
    // A blank notification to fill in; nothing when the platform cannot show any.
    virtual std::optional<Notification> CreateNotification() = 0;
    // Returns its id.
    virtual int Schedule(const Notification& notification) = 0;
    virtual std::vector<Notification> Pending() const = 0;
    // Delivered and expired notifications go here (while set; empty stops it).
    virtual void SetListener(NotificationListener listener) = 0;

    static NotificationService& Get();
    // Null puts back the default on the next Get().
    static void Install(std::shared_ptr<NotificationService> service);
};

} // namespace engine
