/*
 * Keeps one notification console alive across scenes and queues two timed reminders at its start.
 * OnCreate settles which instance stays, OnEnable gives the service a listener, and OnStart opens
 * the channel, clears old reminders and calls BimbaroReminder. Reminders go through
 * SendNotification, which fills in a notification and schedules it. All service access runs
 * through Manager, so a service set in its place gets every call.
 */
#include "game/Essentials/VorlaNotificationConsole.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/services/NotificationService.h"
#include "engine/storage/StoredSettings.h"
#include "game/Manager/EasySaveManager.h"

#include <ctime>
#include <iomanip>
#include <sstream>

namespace {

std::string ClockText(VorlaNotificationConsole::Clock::time_point t) {
    const std::time_t c = VorlaNotificationConsole::Clock::to_time_t(t);
    std::tm local{};
    localtime_r(&c, &local);
    std::ostringstream out;
    out << std::put_time(&local, "%H:%M:%S");
    return out.str();
}

void DebugLine(const std::string& line) {
    engine::Log::Info("notifications: ", line);
}

} // namespace

void VorlaNotificationConsole::OnCreate() {
    if (VorlaNotificationConsole* first = Instance.Get(); first && first != this) {
        // The other hooks test this flag. Without it a duplicate being torn down would, in
        // OnDisable, take away the listener the first instance installed, and in OnStart it would
        // clear and requeue the reminders.
        duplicate_ = true;
        engine::SceneObject::Destroy(&Owner());
        return;
    }
    Instance = this;
    // Detached first, so the object kept across scene loads stands on its own and is not a child
    // of something that goes with its scene.
    Owner().SetParent(nullptr);
    engine::SceneObject::DontDestroyOnLoad(&Owner());
}

void VorlaNotificationConsole::OnDestroy() {
    // A duplicate is destroyed too, but it never became Instance, so the first one stays
    // registered.
    if (Instance.Get() == this) Instance.Reset();
}

engine::NotificationService& VorlaNotificationConsole::Manager() {
    // The pointer is borrowed: whoever sets it must keep the service alive while this component
    // uses it.
    return manager ? *manager : engine::NotificationService::Get();
}

void VorlaNotificationConsole::OnEnable() {
    if (duplicate_) return;
    // Delivered and expired reminders need nothing from the game.
    engine::NotificationListener listener;
    listener.onDelivered = [](const engine::Notification&) {};
    listener.onExpired = [](const engine::Notification&) {};
    Manager().SetListener(std::move(listener));
}

void VorlaNotificationConsole::OnDisable() {
    if (duplicate_) return;
    // An empty listener replaces the handlers set in OnEnable.
    Manager().SetListener({});
}

void VorlaNotificationConsole::OnStart() {
    if (duplicate_) return;
    engine::NotificationService& service = Manager();
    service.Initialize({{ReminderChannelId, ReminderChannelName, ReminderChannelDescription}});
    // Clearing has to come before BimbaroReminder, or it would cancel the two reminders just
    // queued.
    service.CancelAllPending();
    service.DismissAllShown();
    BimbaroReminder();
}

void VorlaNotificationConsole::BimbaroReminder() {
    // A stored 1 selects Indonesian; a missing setting reads as 0 and gives English.
    const bool indonesian = engine::StoredSettings::GetInt(EasySaveManager::LOCALIZATION, 0) == 1;
    // Delivery times are absolute clock times: a start at 14:00:00 queues this one for 15:00:00
    // and the next for 19:00:00.
    const Clock::time_point cloudAt = Clock::now() + std::chrono::hours(1);
    SendNotification(indonesian ? "Jangan lupa simpan data kamu di cloud ya."
                                : "Don't forget to save your data in cloud.",
                     indonesian ? "Simpan data kamu di cloud secara berkala ya."
                                : "Don't forget to save your data in cloud frequently.",
                     cloudAt);
    DebugLine("Cloud reminder will be deliver on \"" + ClockText(cloudAt));
    const Clock::time_point bimbaroAt = Clock::now() + std::chrono::hours(5);
    SendNotification("Om Bimbaro Om!",
                     indonesian ? "Anak-anak minta bimbaro tuh Om, yuk bunyikan bimbaronya sekarang!"
                                : "The kids are waiting for your bimbaro. Let's give it to them now!",
                     bimbaroAt);
}

void VorlaNotificationConsole::SendNotification(const std::string& title, const std::string& body,
                                                Clock::time_point deliveryTime,
                                                std::optional<int> badgeNumber, bool reschedule,
                                                const std::string& channelId, const std::string& smallIcon,
                                                const std::string& largeIcon) {
    std::optional<engine::Notification> made = Manager().CreateNotification();
    // Without a notification from the service the reminder is dropped, with no log line.
    if (!made) return;
    engine::Notification& n = *made;
    n.title = title;
    n.body = body;
    // An empty channel falls back to the one OnStart registers.
    n.group = channelId.empty() ? ReminderChannelId : channelId;
    n.deliveryTime = deliveryTime;
    n.smallIcon = smallIcon;
    n.largeIcon = largeIcon;
    n.autoCancel = true;
    // With no number given, the badge stays as the service created it.
    if (badgeNumber) n.badgeNumber = badgeNumber;
    n.reschedule = reschedule;
    const int id = Manager().Schedule(n);
    DebugLine("Queued event with ID \"" + std::to_string(id) + "\" at time " + ClockText(deliveryTime));
}

void VorlaNotificationConsole::FreeCoinReminder(const std::string& /*title*/, const std::string& /*body*/,
                                                Clock::time_point d) {
    DebugLine("Free coin reminder will be deliver on \"" + ClockText(d));
}
