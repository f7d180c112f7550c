#pragma once
// Reminders on the desktop. What is pending is kept in the stored settings
// ("notifications.pending"), so that it outlives the run as a phone's
// scheduled notifications do: a start finds what the last run left, and a
// reminder whose time passed while the game was closed is reported expired.
// While the game runs, a due reminder is shown through the desktop's
// notification service (notify-send, started with an argument vector) when
// there is one, and written to the log otherwise.
//
// Options ("notifications.desktop.*", docs/services.md; options() for tests):
//   available  false: no notification can be created (CreateNotification
//              gives nothing, as on a phone without the permission)
//   useDesktop false: due reminders only go to the log

#include "engine/services/NotificationService.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class DesktopNotificationService : public NotificationService {
public:
    struct Options {
        bool available = true;
        bool useDesktop = true;

        static Options FromConfig();
    };

    static constexpr const char* PENDING_KEY = "notifications.pending";
    static constexpr const char* NOTIFY_PROGRAM = "notify-send";

    DesktopNotificationService();
    explicit DesktopNotificationService(Options options);

    Options& options();
    // Delivers what is due now (the service also does so every second).
    void DeliverDue();
    std::vector<NotificationChannel> Channels() const;
    // Shown this run and not dismissed.
    std::vector<Notification> Shown() const;

    void Initialize(const std::vector<NotificationChannel>& channels) override;
    void CancelAllPending() override;
    void DismissAllShown() override;
    std::optional<Notification> CreateNotification() override;
    int Schedule(const Notification& notification) override;
    std::vector<Notification> Pending() const override;
    void SetListener(NotificationListener listener) override;

    // The stored form of the pending list, one reminder a line.
    static std::string Encode(const std::vector<Notification>& pending);
    static std::vector<Notification> Decode(const std::string& text);

private:
    struct State;
    static void DeliverDue(State& state);
    std::shared_ptr<State> state_;
};

} // namespace engine
