/*
 * Builds the drive's pop-up windows hidden and leaves every decision to two managers. BuildDialogs
 * makes three windows from one template, plus the traffic offer, and stores their parts in the
 * UIManager it is given. BuildWallet makes the balance and the coin pack popup and stores them in
 * a MoneyManager that it has to look up itself. Clicks then go straight to methods of those
 * managers.
 */
#include "content/hud/HudDialogsBuilder.h"

#include "content/services/ServicesPrefab.h"
#include "content/ui/HudKit.h"
#include "content/ui/IconAtlas.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/Essentials/IAPButton.h"
#include "game/Essentials/IAPManager.h"
#include "game/Manager/MoneyManager.h"
#include "game/Manager/UIManager.h"

#include <string>

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::TextLabel;
using engine::Vector2;

namespace {

// Two buttons side by side take 500 of the window's 600, which leaves 100 for the gap and the
// margins.
const Vector2 WINDOW{600, 380};
const Vector2 BUTTON{250, 76};

// What a caller still needs once a window is built: the object to switch on and off, the label for
// the sum, and the two buttons to wire. The title and message are not returned, as their text is
// fixed at build time.
struct DialogParts {
    SceneObject* go;
    TextLabel* amount;
    engine::Button* pay;
    engine::Button* advert;
};

// A window with a message, an amount in coins, a pay button on the left
// and the advert button on the right.
DialogParts Dialog(SceneObject& root, const std::string& name, eIcon icon, const Color& iconColor,
                   const std::string& title, const std::string& message, const std::string& payLabel) {
    engine::UiImage* panel = HudKit::Dialog(&root, name, WINDOW, icon, title, iconColor);
    SceneObject* p = &panel->Owner();
    // The text wraps at 540, the window's 600 less 60 for the side margins.
    HudKit::Label(p, "Message", {0.5f, 1.f}, {0, -134}, {WINDOW.x - 60.f, 56}, message,
                  {.fontSize = 20.f, .color = HudKit::TEXT_DIM, .wrap = true});
    engine::UiImage* pill = HudKit::Decor(p, "Amount", {0.5f, 1.f}, {0, -200}, {260, 62}, ePanel::Pill,
                                          Color(0.f, 0.f, 0.f, 0.45f));
    HudKit::Icon(&pill->Owner(), "Coin", eIcon::Coin, {0.f, 0.5f}, {10, 0}, 46.f);
    TextLabel* amount = HudKit::Label(&pill->Owner(), "Value", {0.5f, 0.5f}, {22, 0}, {190, 52}, "0",
                                      {.fontSize = 34.f, .color = HudKit::ACCENT, .bold = true});
    // The buttons share the row, centred whether the advert is offered or not.
    SceneObject* row = HudKit::ButtonRow(p, "Buttons", {0, 26 + BUTTON.y / 2}, BUTTON.y);
    // Both buttons are placed at zero because the row arranges them. The row's own offset is
    // measured to its middle: 26 + 76 / 2 = 64, which keeps 26 free below the buttons.
    engine::Button* pay =
        HudKit::TextButton(row, "Pay", {0.5f, 0.5f}, {0, 0}, BUTTON, eIcon::Coin, payLabel, HudKit::GO);
    engine::Button* advert = HudKit::TextButton(row, "Advert", {0.5f, 0.5f}, {0, 0}, BUTTON, eIcon::Play,
                                                "WATCH AD", HudKit::ADVERT);
    // Callers receive the backdrop, so one SetActive switches the dimming together with the
    // window.
    SceneObject* go = p->Parent()->Parent(); // the backdrop: panel, its shadow, the backdrop
    go->SetActive(false);
    return {go, amount, pay, advert};
}

// The drive's wallet: built a step before the HUD, in the same scene, so
// not yet woken (its live instance is set when the scene starts).
MoneyManager* Wallet() {
    // The live instance wins when there is one; the search below covers the time before the scene
    // has started.
    if (MoneyManager* live = MoneyManager::_Instance.Get()) return live;
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return nullptr;
    // Only the root objects' own components are looked at, so the wallet must sit on a root of the
    // target scene. The first one found is used.
    for (const auto& root : engine->Scenes().TargetScene().Roots())
        if (auto* wallet = root->GetComponent<MoneyManager>()) return wallet;
    return nullptr;
}

} // namespace

// Each window has its own payment method, but all the advert buttons, the offer's included, call
// the same ShowRewardedAd. The click does not say which button it came from, so the UIManager has
// to know what the advert is for.
void HudDialogsBuilder::BuildDialogs(SceneObject& root, UIManager& hud) {
    // The offer of clearing the traffic jam: a button under the top bar,
    // where a waiting player looks, that plays the advert.
    engine::Button* offer = HudKit::TextButton(&root, "AI removal", {0.5f, 1.f}, {0, -170}, {440, 70},
                                               eIcon::Play, "", HudKit::ADVERT);
    // The button is made with an empty caption and its text is set through the child named Label.
    // TextButton must go on creating that child with a TextLabel on it, as the result is used at
    // once.
    hud.aiRemovalText = offer->Owner().FindChild("Label")->GetComponent<TextLabel>();
    hud.aiRemovalText->text = "Watch an advert to clear the traffic";
    hud.aiRemovalText->fontSize = 20.f;
    offer->onClick.AddSceneListener(&hud, &UIManager::ShowRewardedAd);
    offer->Owner().SetActive(false);
    hud.aiRemovalAd = offer;

    const Color POLICE = Color::FromBytes(90, 150, 255);
    // The title, message and pay caption are also keys in the HudPhrases table. A change of
    // wording here, even of one space, needs the same change there, or the label loses its
    // translation.
    DialogParts ticket = Dialog(root, "Tilang", eIcon::Bell, POLICE, "POLICE TICKET",
                                "You ran a red light. Pay the fine to drive on.", "PAY FINE");
    hud.tilangGO = ticket.go;
    hud.tilangLabel = ticket.amount;
    hud.tilangAds = ticket.advert;
    // The pay button is needed only for this listener, so unlike the advert button it is not kept
    // in a field of the UIManager.
    ticket.pay->onClick.AddSceneListener(&hud, &UIManager::BayarTilang);
    ticket.advert->onClick.AddSceneListener(&hud, &UIManager::ShowRewardedAd);

    DialogParts toll = Dialog(root, "Toll payment", eIcon::Coin, HudKit::ACCENT, "TOLL GATE",
                              "The barrier opens once the toll is paid.", "PAY TOLL");
    hud.tollPaymentGo = toll.go;
    hud.tollLabel = toll.amount;
    hud.tollAds = toll.advert;
    toll.pay->onClick.AddSceneListener(&hud, &UIManager::BayarToll);
    toll.advert->onClick.AddSceneListener(&hud, &UIManager::ShowRewardedAd);

    DialogParts fuel = Dialog(root, "Empty fuel", eIcon::Fuel, Color::FromBytes(255, 110, 100), "OUT OF FUEL",
                              "The tank is empty. Buy 15 % of a tank to reach the next station.", "BUY FUEL");
    hud.emptyFuelGo = fuel.go;
    hud.emptyFuelPriceLabel = fuel.amount;
    hud.emptyFuelAdBtn = fuel.advert;
    fuel.pay->onClick.AddSceneListener(&hud, &UIManager::BuyEmptyFuel);
    fuel.advert->onClick.AddSceneListener(&hud, &UIManager::ShowRewardedAd);
}

// The widgets are built whether or not a wallet is found; only the wiring at the end depends on
// it.
void HudDialogsBuilder::BuildWallet(SceneObject& root) {
    MoneyManager* wallet = Wallet();

    // The balance, under the top row, while a transaction is open.
    engine::UiImage* balance = HudKit::Decor(&root, "Money", {0.5f, 1.f}, {-80, -96}, {260, 58}, ePanel::Pill,
                                             Color(0.05f, 0.06f, 0.08f, 0.85f));
    HudKit::Icon(&balance->Owner(), "Coin", eIcon::Coin, {0.f, 0.5f}, {8, 0}, 44.f);
    TextLabel* balanceLabel = HudKit::Label(&balance->Owner(), "Value", {0.5f, 0.5f}, {22, 0}, {200, 48}, "",
                                            {.fontSize = 28.f, .bold = true});
    balance->Owner().SetActive(false);

    // The popup: the shortage and the one pack that covers it.
    engine::UiImage* panel =
        HudKit::Dialog(&root, "Not enough money", {720, 360}, eIcon::Coin, "NOT ENOUGH COINS");
    SceneObject* p = &panel->Owner();
    TextLabel* message =
        HudKit::Label(p, "Message", {0.5f, 1.f}, {0, -140}, {660, 44}, "", {.fontSize = 24.f, .bold = true});
    HudKit::Label(p, "Shop", {0.5f, 1.f}, {0, -184}, {660, 30},
                  "Top up with a coin pack:", {.fontSize = 19.f, .color = HudKit::TEXT_DIM});
    // The pack shown (one at most) and the close button share a centred row.
    SceneObject* row = HudKit::ButtonRow(p, "Buttons", {0, 68}, 76);
    // The row has room for a single pack beside the close button: 300 + 200 = 500 fits the 720
    // window, while two packs would need 800.
    std::array<engine::Ref<engine::Button>, MoneyManager::PACK_COUNT> packs;
    const std::vector<std::string> productIds = ServicesPrefab::ProductIds();
    std::vector<engine::Ref<TextLabel>> offerPrices;
    // The index ties together a pack's coin value, its button, its price label and its product id,
    // so IAPValue and ProductIds() must list the packs in the same order.
    for (int i = 0; i < MoneyManager::PACK_COUNT; ++i) {
        engine::Button* pack = HudKit::TextButton(
            row, "Pack " + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {300, 76}, eIcon::Cart,
            "+" + engine::NumberFormat::Format(MoneyManager::IAPValue[static_cast<std::size_t>(i)], "N0"),
            HudKit::GO);
        packs[static_cast<std::size_t>(i)] = pack;
        // The pack's price, as the store gives it, under its button.
        offerPrices.emplace_back(HudKit::Label(&pack->Owner(), "Price", {0.5f, 0.f}, {0, -14}, {300, 24}, "",
                                               {.fontSize = 16.f, .color = HudKit::TEXT_DIM}));
        // With fewer ids than packs, the packs past the end still get a button and a price label
        // but no IAPButton component. With two ids, for example, the pack at index 2 has none.
        if (static_cast<std::size_t>(i) < productIds.size())
            pack->Owner().AddComponent<IAPButton>()->productID = productIds[static_cast<std::size_t>(i)];
    }
    // The list holds one label per pack in pack order, including packs without a product id, so
    // its positions match the pack indices.
    IAPManager::SetOfferPriceLabels(offerPrices);
    engine::Button* close = HudKit::TextButton(row, "Close", {0.5f, 0.5f}, {0, 0}, {200, 76}, eIcon::Close,
                                               "CLOSE", HudKit::PLAIN);
    SceneObject* popup = p->Parent()->Parent();
    popup->SetActive(false);
    // Without a wallet there is nothing to open or close the popup, so the balance and the popup
    // stay hidden and unwired.
    if (!wallet) return;
    close->onClick.AddSceneListener(wallet, &MoneyManager::HideGO);
    wallet->moneyGO = &balance->Owner();
    wallet->moneyLabel = balanceLabel;
    wallet->notEnoughMoneyGO = popup;
    wallet->notEnoughLabel = message;
    // Copies the whole array, so the wallet's references outlive this function's local one.
    wallet->IAPButton = packs;
}

} // namespace content
