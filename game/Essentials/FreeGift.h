#pragma once
// A free gift of coins every few hours. The time of the last gift is kept
// in the save store; until the wait is over the button is off and a label
// counts down once a second, and redeeming starts the wait again. A
// reminder for the moment the next gift is due is handed to the
// notifications.
//
// The time is stored as local date and time text ("2026-12-24 19:40:05");
// text that does not read as a time counts as no gift taken yet.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Button;
class TextLabel;
} // namespace engine

class FreeGift : public engine::Component {
public:
    using Clock = std::chrono::system_clock;

    static inline engine::Ref<FreeGift> Instance;
    static constexpr const char* key = "FreeGift";

    Clock::time_point lastGift{};
    engine::Ref<engine::TextLabel> countDown;
    engine::Ref<engine::Button> giftBtn;
    int giftAmount = 0;
    std::chrono::seconds giftTimer{std::chrono::hours(3)};
    // The reminder's texts, English and Indonesian.
    std::array<std::string, 2> localizedTitle{"Free coin are waiting for you.", "Koin gratis menunggumu."};
    std::array<std::string, 2> localizedMessage{"Your free coin are available, redeem now!",
                                                "Ambil koin gratis untukmu sekarang!"};

    // The notifications' reminder of a free gift, installed by the services layer.
    static inline std::function<void(const std::string& title, const std::string& body,
                                     Clock::time_point due)>
        FreeCoinReminder;

    // Whole seconds until the next gift (negative once it is due); needs a stored gift.
    static long long TimeLeft();
    // The stored time of the last gift, when there is one that reads.
    static std::optional<Clock::time_point> StoredGift();
    static std::string FormatTime(Clock::time_point time);
    static std::optional<Clock::time_point> ParseTime(const std::string& text);
    // "02:05:09" for 2 h 5 min 9 s.
    static std::string CountDownText(std::chrono::seconds remaining);

    virtual void ToggleFreeGift(bool b);
    virtual void RedeemGift();
    void CalculateTime();

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void Remind(Clock::time_point due) const;
};
