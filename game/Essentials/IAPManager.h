#pragma once
// The coin packs bought with real money. At start it connects to the
// store, fetches the packs and writes their local prices on the shop's and
// the offer popup's labels, then asks for the orders not yet settled. A pack
// button buys through BuyProduct; the store reports the order pending, the
// manager confirms it at once, and the confirmed order hands the pack's
// coins to the wallet.
//
// Money was paid for an order, so its coins must arrive once and only once:
// a store may report an order again (after a crash, or twice over a bad
// connection). Each credited order is remembered in the save store
// ("iap-order-" + its id) in the same transaction as the coins, so a
// repeat credits nothing and a crash leaves both or neither.
//
// One instance lives for the whole run: it survives scene changes and a
// later one destroys itself. A failure on the way to initialised is logged
// and leaves the game without purchases for the run; the player sees only
// the unchanged balance.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class StoreService;
class TextLabel;
struct StoreOrder;
struct StoreProduct;
} // namespace engine

class IAPManager : public engine::Component {
public:
    static constexpr const char* CREDITED_PREFIX = "iap-order-";

    static inline engine::Ref<IAPManager> Instance;
    static bool IsInitialized() { return initialized_; }
    // The store in use, once connected.
    static inline engine::StoreService* storeController = nullptr;

    engine::Ref<engine::TextLabel> debuglabel; // optional
    // The packs in ascending order of value; entry i pays the wallet's IAPValue[i].
    std::vector<std::string> productIds;
    std::vector<engine::Ref<engine::TextLabel>> priceLabels;
    std::vector<engine::Ref<engine::TextLabel>> offerPriceLabels;

    void BuyProduct(const std::string& productID);
    // Labels of a scene being built (the lobby's store, the offer popup):
    // the live manager's, filled at once with the prices fetched at start,
    // or the next manager's, when it wakes.
    static void SetPriceLabels(std::vector<engine::Ref<engine::TextLabel>> labels);
    static void SetOfferPriceLabels(std::vector<engine::Ref<engine::TextLabel>> labels);
    // "15000 IDR": the price as the device writes a decimal, and its currency.
    static std::string PriceText(const engine::StoreProduct& product);
    // Whether the order with this id has had its coins.
    static bool Credited(const std::string& orderId);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Connected(const std::string& error);
    void ProductsFetched(const std::vector<engine::StoreProduct>& products);
    void PurchasesFetched();
    void PurchasePending(const engine::StoreOrder& order);
    void PurchaseConfirmed(const engine::StoreOrder& order);
    void PurchaseFailed(const engine::StoreOrder& order);

    static void Fill(const std::vector<engine::Ref<engine::TextLabel>>& labels,
                     const std::vector<std::string>& texts);

    static inline bool initialized_ = false;
    // Labels handed over before a manager was awake.
    static inline std::vector<engine::Ref<engine::TextLabel>> waitingPrices_, waitingOfferPrices_;
    std::vector<std::string> prices_; // in the store's order
    bool duplicate_ = false;
};
