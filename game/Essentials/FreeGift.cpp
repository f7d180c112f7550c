/*
 * Runs the wait between two gifts from one stored time. OnEnable reads it and starts a check once
 * a second; CalculateTime updates the label until the wait is over, then turns the button on and
 * stops itself. RedeemGift stores the new time and starts the check again. OnStart, which runs
 * after OnEnable, turns the button on when no time is stored and otherwise hands over the reminder
 * again if the wait is still running.
 */
#include "game/Essentials/FreeGift.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/Manager/EasySaveManager.h"

#include <cstdio>
#include <ctime>
#include <iomanip>
#include <sstream>

namespace {

// Any stored value but 1 falls back to 0, so the result fits the two-entry text arrays.
int Language() {
    return engine::StoredSettings::GetInt(EasySaveManager::LOCALIZATION, 0) == 1 ? 1 : 0;
}

} // namespace

std::string FreeGift::FormatTime(Clock::time_point time) {
    const std::time_t t = Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    // Whole seconds only: the fraction is lost when the time is stored.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::optional<FreeGift::Clock::time_point> FreeGift::ParseTime(const std::string& text) {
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, "%Y-%m-%d %H:%M:%S");
    if (in.fail()) return std::nullopt;
    local.tm_isdst = -1; // whatever the local rules were on that day
    const std::time_t t = std::mktime(&local);
    // mktime reports a date it cannot represent as -1.
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return Clock::from_time_t(t);
}

std::optional<FreeGift::Clock::time_point> FreeGift::StoredGift() {
    if (!engine::SaveStore::Exists(key)) return std::nullopt;
    const std::string text = engine::SaveStore::LoadString(key);
    std::optional<Clock::time_point> time = ParseTime(text);
    if (!time)
        engine::Log::Warning("the last free gift's time \"", text,
                             "\" does not read as a time; a gift is ready");
    return time;
}

long long FreeGift::TimeLeft() {
    const std::chrono::seconds wait =
        Instance ? Instance->giftTimer
                 : std::chrono::duration_cast<std::chrono::seconds>(std::chrono::hours(3));
    // Without a stored gift the clock's epoch stands in, which puts the result far below zero.
    const Clock::time_point last = StoredGift().value_or(Clock::time_point{});
    return std::chrono::duration_cast<std::chrono::seconds>(wait - (engine::Time::Now() - last)).count();
}

std::string FreeGift::CountDownText(std::chrono::seconds remaining) {
    const long long total = remaining.count();
    // The parts of the span, each within its own unit (days are dropped).
    const long long hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    return text;
}

void FreeGift::OnCreate() {
    Instance = this;
}

void FreeGift::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void FreeGift::OnStart() {
    const std::optional<Clock::time_point> stored = StoredGift();
    if (!stored) {
        ToggleFreeGift(true);
        return;
    }
    lastGift = *stored;
    if (giftTimer - (engine::Time::Now() - lastGift) > Clock::duration::zero()) Remind(lastGift + giftTimer);
}

void FreeGift::OnEnable() {
    // The stored time counts from the first step, before OnStart has read it.
    lastGift = StoredGift().value_or(Clock::time_point{});
    // Off until the first check. With no stored gift the wait counts from the epoch and is long
    // over, so that check turns the button on.
    ToggleFreeGift(false);
    InvokeRepeating(&FreeGift::CalculateTime, 0.f, 1.f);
}

void FreeGift::OnDisable() {
    CancelInvoke(&FreeGift::CalculateTime);
}

void FreeGift::CalculateTime() {
    const auto remaining =
        std::chrono::duration_cast<std::chrono::seconds>(giftTimer - (engine::Time::Now() - lastGift));
    // The cast drops fractions, so 0.4 s left reads as 0 and the gift opens up to a second early.
    if (remaining <= std::chrono::seconds::zero()) {
        ToggleFreeGift(true);
        CancelInvoke(&FreeGift::CalculateTime);
        return;
    }
    if (countDown) countDown->text = CountDownText(remaining);
}

void FreeGift::RedeemGift() {
    // Set first, because the stored text, the reminder and the next checks all use it.
    lastGift = engine::Time::Now();
    engine::SaveStore::SaveString(key, FormatTime(lastGift));
    ToggleFreeGift(false);
    Remind(lastGift + giftTimer);
    InvokeRepeating(&FreeGift::CalculateTime, 0.f, 1.f);
}

void FreeGift::ToggleFreeGift(bool b) {
    if (giftBtn) giftBtn->interactable = b;
}

void FreeGift::Remind(Clock::time_point due) const {
    // Calling an empty std::function would throw.
    if (!FreeCoinReminder) return;
    const auto language = static_cast<std::size_t>(Language());
    FreeCoinReminder(localizedTitle[language], localizedMessage[language], due);
}
