/*
 * Keeps scheduled reminders as text in StoredSettings and delivers them while the game runs. The
 * stored text is the only copy of the pending list: Schedule, the check and the cancel each load
 * or replace it whole, through Encode and Decode. Initialize first reports what fell due earlier
 * as expired, then starts a check that re-arms itself on DesktopAdvertClock. Each check takes out
 * the due reminders, saves the rest, shows the due ones through a desktop program or the log, and
 * tells the listener. SetListener must therefore come before Initialize for expired reminders to
 * be heard of.
 */
#include "engine/services/DesktopNotificationService.h"

#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/services/DesktopAdvertClock.h"
#include "engine/services/DesktopProcess.h"
#include "engine/storage/StoredSettings.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace engine {

struct DesktopNotificationService::State {
    Options options;
    std::vector<NotificationChannel> channels;
    // Grows with each delivery until DismissAllShown empties it; it is not stored, so a new
    // service starts with none.
    std::vector<Notification> shown;
    NotificationListener listener;
    // The lasting owner of the repeating check. Queued calls refer to it weakly and it refers to
    // the state weakly, so no cycle keeps a released service alive.
    std::shared_ptr<std::function<void()>> tick;
};

namespace {

constexpr float CHECK_SECONDS = 1.f;
// Encode and Decode must agree on this number and on the field order. After a change to the count,
// lines saved earlier no longer match and are dropped on reading.
constexpr std::size_t FIELDS = 10;

// Tabs part the fields and newlines the records, so neither may appear raw in a text. The
// backslash is doubled as well, so that a typed backslash followed by "t" does not come back as a
// tab.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to pair with and is kept as it is. Before any
        // character other than t or n it is dropped and that character kept, which also turns a
        // doubled one back into one.
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Succeeds only if the whole text is a number that fits T: "12" passes, while "12x", "+5", an
// empty text and an overflowing value fail.
template <class T> bool Number(std::string_view text, T& value) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Moves out of `pending` what is due by `now`, in order.
std::vector<Notification> TakeDue(std::vector<Notification>& pending,
                                  std::chrono::system_clock::time_point now) {
    std::vector<Notification> due;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->deliveryTime <= now) {
            due.push_back(std::move(*it));
            // erase returns the element after the removed one, so the iterator must not also be
            // advanced in this branch.
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

// Every caller gets a fresh list; changes to it count only once passed to Keep.
std::vector<Notification> Load() {
    return DesktopNotificationService::Decode(
        StoredSettings::GetString(DesktopNotificationService::PENDING_KEY, ""));
}

// Overwrites the stored list, so pass the complete remainder and not just the changes. An empty
// list removes the key.
void Keep(const std::vector<Notification>& pending) {
    if (pending.empty())
        StoredSettings::DeleteKey(DesktopNotificationService::PENDING_KEY);
    else
        StoredSettings::SetString(DesktopNotificationService::PENDING_KEY,
                                  DesktopNotificationService::Encode(pending));
}

} // namespace

DesktopNotificationService::Options DesktopNotificationService::Options::FromConfig() {
    Options options;
    options.available = Config::GetInt("notifications.desktop.available", 1, 0, 1) != 0;
    options.useDesktop = Config::GetInt("notifications.desktop.notify_send", 1, 0, 1) != 0;
    return options;
}

DesktopNotificationService::DesktopNotificationService() : DesktopNotificationService(Options()) {}

DesktopNotificationService::DesktopNotificationService(Options options) : state_(std::make_shared<State>()) {
    state_->options = options;
}

std::string DesktopNotificationService::Encode(const std::vector<Notification>& pending) {
    std::string text;
    for (const Notification& n : pending) {
        // Times are cut to whole seconds, so a reminder read back may be due a fraction of a
        // second earlier than the one scheduled.
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(n.deliveryTime.time_since_epoch()).count();
        // "-" stands for no badge number, which keeps it apart from a badge of 0.
        const std::string fields[FIELDS] = {std::to_string(n.id),
                                            std::to_string(seconds),
                                            n.reschedule ? "1" : "0",
                                            n.autoCancel ? "1" : "0",
                                            n.badgeNumber ? std::to_string(*n.badgeNumber) : "-",
                                            Escape(n.group),
                                            Escape(n.title),
                                            Escape(n.body),
                                            Escape(n.smallIcon),
                                            Escape(n.largeIcon)};
        for (std::size_t i = 0; i < FIELDS; ++i)
            text += fields[i] + (i + 1 < FIELDS ? "\t" : "\n");
    }
    return text;
}

std::vector<Notification> DesktopNotificationService::Decode(const std::string& text) {
    std::vector<Notification> pending;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // A last line without a newline is still read, up to the end of the text.
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + at, end - at);
        at = end + 1;
        std::vector<std::string_view> fields;
        std::size_t from = 0;
        // Splits before unescaping, since an escaped tab holds no real one. A line ending in a tab
        // yields an empty last field, so a reminder with no largeIcon still has its ten fields.
        while (true) {
            const std::size_t tab = line.find('\t', from);
            fields.push_back(
                line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
            if (tab == std::string_view::npos) break;
            from = tab + 1;
        }
        Notification n;
        long long seconds = 0;
        int badge = 0;
        // The count is tested first because the tests after it index into `fields`. Only the
        // unreadable line is lost; the loop goes on with the next.
        if (fields.size() != FIELDS || !Number(fields[0], n.id) || !Number(fields[1], seconds) ||
            (fields[4] != "-" && !Number(fields[4], badge))) {
            Log::Warning("notifications: a pending reminder does not read; it is dropped");
            continue;
        }
        n.deliveryTime = std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
        n.reschedule = fields[2] == "1";
        n.autoCancel = fields[3] == "1";
        if (fields[4] != "-") n.badgeNumber = badge;
        n.group = Unescape(fields[5]);
        n.title = Unescape(fields[6]);
        n.body = Unescape(fields[7]);
        n.smallIcon = Unescape(fields[8]);
        n.largeIcon = Unescape(fields[9]);
        pending.push_back(std::move(n));
    }
    return pending;
}

void DesktopNotificationService::Initialize(const std::vector<NotificationChannel>& channels) {
    state_->channels = channels;
    // What came due while the game was closed was never seen.
    std::vector<Notification> pending = Load();
    const std::vector<Notification> expired = TakeDue(pending, std::chrono::system_clock::now());
    // Saved before the listener is told: a handler may schedule a new reminder, and writing this
    // older list afterwards would wipe it out.
    if (!expired.empty()) Keep(pending);
    for (const Notification& n : expired)
        if (state_->listener.onExpired) state_->listener.onExpired(n);
    // A second Initialize replaces the channels and reports expired reminders again, but starts no
    // second check.
    if (!state_->tick) {
        // Checks every second while the service's state lives; the clock
        // holds only weak references, so a service put away stops it.
        state_->tick = std::make_shared<std::function<void()>>();
        *state_->tick = [weak = std::weak_ptr<State>(state_)] {
            // The strong reference keeps the state alive through the delivery, even if a handler
            // releases the service.
            auto state = weak.lock();
            if (!state) return;
            DeliverDue(*state);
            // Each queued call runs once, so the check queues its successor, and only after
            // delivering; two checks never overlap.
            DesktopAdvertClock::After(CHECK_SECONDS,
                                      [again = std::weak_ptr<std::function<void()>>(state->tick)] {
                                          if (auto tick = again.lock()) (*tick)();
                                      });
        };
        DesktopAdvertClock::After(CHECK_SECONDS,
                                  [again = std::weak_ptr<std::function<void()>>(state_->tick)] {
                                      if (auto tick = again.lock()) (*tick)();
                                  });
    }
}

void DesktopNotificationService::DeliverDue() {
    DeliverDue(*state_);
}

void DesktopNotificationService::DeliverDue(State& state) {
    std::vector<Notification> pending = Load();
    const std::vector<Notification> due = TakeDue(pending, std::chrono::system_clock::now());
    if (due.empty()) return;
    // As in Initialize, the remainder is stored before any handler runs. A reminder is thus taken
    // off the list even if showing it fails, and is not tried again.
    Keep(pending);
    // Looked up once for the batch, and only when something is due.
    const bool desktop = state.options.useDesktop && DesktopProcess::Find(NOTIFY_PROGRAM).has_value();
    for (const Notification& n : due) {
        state.shown.push_back(n);
        // By command-line convention "--" ends the options, so a title that begins with a dash is
        // read as text. The log line stands in when the program is switched off, not found or does
        // not start; the listener is told in each case.
        if (!desktop || !DesktopProcess::Start({NOTIFY_PROGRAM, "--app-name=Lintas", "--", n.title, n.body}))
            Log::Info("reminder: ", n.title, " - ", n.body);
        if (state.listener.onDelivered) state.listener.onDelivered(n);
    }
}

std::vector<NotificationChannel> DesktopNotificationService::Channels() const {
    return state_->channels;
}

std::vector<Notification> DesktopNotificationService::Shown() const {
    return state_->shown;
}

void DesktopNotificationService::CancelAllPending() {
    Keep({});
}

// Empties only the service's own record; messages already handed to the desktop are not withdrawn.
void DesktopNotificationService::DismissAllShown() {
    state_->shown.clear();
}

std::optional<Notification> DesktopNotificationService::CreateNotification() {
    // `available` is checked only here: Schedule and delivery go on working for notifications that
    // already exist.
    if (!state_->options.available) return std::nullopt;
    return Notification{};
}

int DesktopNotificationService::Schedule(const Notification& notification) {
    std::vector<Notification> pending = Load();
    // One above the highest pending id: with 2 and 5 waiting the new one gets 6, with none it gets
    // 1. The id in the argument is ignored, and a number may come round again once its reminder
    // has left the list.
    int id = 1;
    for (const Notification& n : pending)
        id = std::max(id, n.id + 1);
    Notification kept = notification;
    kept.id = id;
    pending.push_back(kept);
    Keep(pending);
    return id;
}

std::vector<Notification> DesktopNotificationService::Pending() const {
    return Load();
}

void DesktopNotificationService::SetListener(NotificationListener listener) {
    state_->listener = std::move(listener);
}

DesktopNotificationService::Options& DesktopNotificationService::options() {
    return state_->options;
}

} // namespace engine
