#pragma once
// The player's coins. Every earning and spending goes through the static
// operations, which keep the balance within 0..MAX_MONEY, store it at once,
// play a sound and refresh the balance labels. A refused spending opens the
// not-enough-money popup with the shortage and the one coin pack that
// covers it. While the hub has a transaction open the balance is on screen.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Button;
class SceneObject;
class TextLabel;
} // namespace engine

class MoneyManager : public engine::Component {
public:
    static constexpr int MAX_MONEY = 999999999;
    static constexpr const char* MONEY_KEY = "Money";
    static constexpr int START_MONEY = 10000;
    // Lifetime spending above which the big-spender achievement unlocks.
    static constexpr int BIG_SPENDER = 500000;
    static constexpr int PACK_COUNT = 4;
    static constexpr const char* NOT_ENOUGH_TEXT = "UANG ANDA KURANG <color=red>";
    static constexpr const char* NOT_ENOUGH_END = "</color>";
    static constexpr float HIDE_POPUP_DELAY = 0.2f;

    static inline engine::Ref<MoneyManager> _Instance;
    // Coins in each coin pack, by pack number.
    static inline std::array<int, PACK_COUNT> IAPValue{500000, 1000000, 2500000, 5000000};

    int money = 0;
    engine::Ref<engine::TextLabel> moneyLabel;
    engine::Ref<engine::TextLabel> moneyLabel2; // optional
    engine::Ref<engine::SceneObject> moneyGO;
    engine::Ref<engine::SceneObject> notEnoughMoneyGO;
    engine::Ref<engine::TextLabel> notEnoughLabel;
    std::array<engine::Ref<engine::Button>, PACK_COUNT> IAPButton;
    engine::Ref<engine::SceneObject> reminderPopup;

    // The balance as stored (what the cloud upload sends), not the live field.
    static int Money();
    // Sets the live balance only, held to 0..MAX_MONEY; the next change
    // stores it.
    static void SetMoney(int value);

    static void GetMoney(int value);
    // False, with the popup, when the balance is short; nothing is spent then.
    static bool UseMoney(int value);
    // Only asks: opens the popup when short, spends nothing.
    static bool EnoughMoney(int value);

    void BuyMoney(int id);
    void HideGO();
    void NotEnoughMoney();
    void ShowMoney();
    void HideMoney();
    void ShowIAPButton(int shortage);
    void ReminderPermission();
    void Permission() {}

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Sums are formed wide so that no earning wraps round before the cap.
    void SetBalance(std::int64_t value);
    void RefreshLabels();
};
