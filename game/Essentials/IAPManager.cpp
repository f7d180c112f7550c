/*
 * Connects to the store, shows the pack prices and adds the coins of confirmed purchases. The
 * steps follow one another through callbacks: connecting fetches the products, their arrival fills
 * the price labels and fetches earlier purchases, and only that last answer opens BuyProduct. A
 * purchase then goes from pending to confirmed, and the coins are added on confirmation alone. One
 * manager lives across scenes, so labels are handed to it by static calls and kept waiting when it
 * does not exist yet.
 */
#include "game/Essentials/IAPManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/services/StoreService.h"
#include "engine/storage/SaveGroup.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/TextLabel.h"
#include "game/Manager/MoneyManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

// The first manager wins. A later one marks itself a duplicate and destroys its own object,
// leaving the first one's store connection and prices alone.
void IAPManager::OnCreate() {
    if (IAPManager* first = Instance.Get(); first && first != this) {
        duplicate_ = true;
        engine::SceneObject::Destroy(&Owner());
        return;
    }
    Instance = this;
    initialized_ = false;
    storeController = nullptr;
    // Labels handed over before any manager existed replace the ones set on this component. The
    // exchange empties the waiting list, so a later manager does not pick up the same labels
    // again.
    if (!waitingPrices_.empty()) priceLabels = std::exchange(waitingPrices_, {});
    if (!waitingOfferPrices_.empty()) offerPriceLabels = std::exchange(waitingOfferPrices_, {});
    // Taken off its parent first, so that the object does not hang under one that goes with the
    // scene.
    Owner().SetParent(nullptr);
    engine::SceneObject::DontDestroyOnLoad(&Owner());
}

void IAPManager::OnDestroy() {
    // A destroyed duplicate stops here; otherwise it would clear Instance while the first manager
    // is still running.
    if (Instance.Get() != this) return;
    Instance.Reset();
    initialized_ = false;
    storeController = nullptr;
}

void IAPManager::OnStart() {
    // The duplicate's object may still get its start call, and connecting from it would register a
    // second set of listeners.
    if (duplicate_) return;
    engine::Ref<IAPManager> self(this);
    // Each event finds the live manager again: it may be gone when the store answers.
    auto with = [self](auto method) {
        return [self, method](const auto& arg) {
            if (IAPManager* iap = self.Get()) (iap->*method)(arg);
        };
    };
    engine::StoreListener listener;
    listener.onStoreDisconnected = [](const std::string& error) {
        engine::Log::Warning("Initialization/connection failed: ", error);
    };
    listener.onProductsFetched = with(&IAPManager::ProductsFetched);
    listener.onProductsFetchFailed = [](const std::string& error) {
        engine::Log::Warning("Product fetch failed: ", error);
    };
    listener.onPurchasesFetched = [self](const std::vector<engine::StoreOrder>&) {
        if (IAPManager* iap = self.Get()) iap->PurchasesFetched();
    };
    listener.onPurchasesFetchFailed = [](const std::string& error) {
        engine::Log::Warning("Purchases fetch failed: ", error);
    };
    listener.onPurchasePending = with(&IAPManager::PurchasePending);
    listener.onPurchaseConfirmed = with(&IAPManager::PurchaseConfirmed);
    listener.onPurchaseFailed = with(&IAPManager::PurchaseFailed);
    listener.onPurchaseDeferred = [](const engine::StoreOrder& order) {
        engine::Log::Info("Purchase deferred for product: ",
                          order.productIds.empty() ? std::string() : order.productIds.front());
    };
    engine::StoreService& store = engine::StoreService::Get();
    store.Connect(std::move(listener), with(&IAPManager::Connected));
}

void IAPManager::Connected(const std::string& error) {
    if (!error.empty()) {
        engine::Log::Warning("Initialization failed with: ", error);
        return;
    }
    // Set only after a connection without an error. Until then BuyProduct refuses, and the
    // handlers that use the controller skip their calls.
    storeController = &engine::StoreService::Get();
    std::vector<engine::ProductDefinition> products;
    for (const std::string& id : productIds)
        products.push_back({id, engine::eProductType::Consumable});
    storeController->FetchProducts(products);
}

// A whole price is shown without decimals and others with two: 4 takes F0 and 4.5 takes F2, each
// followed by a space and the currency code. The finite check is needed because infinity equals
// its own floor and would pass as whole.
std::string IAPManager::PriceText(const engine::StoreProduct& product) {
    const double price = product.localizedPrice;
    const bool whole = std::isfinite(price) && std::floor(price) == price;
    return engine::NumberFormat::Format(price, whole ? "F0" : "F2") + " " + product.isoCurrencyCode;
}

void IAPManager::ProductsFetched(const std::vector<engine::StoreProduct>& products) {
    if (storeController) storeController->FetchPurchases();
    // The labels follow the store's order: the shop lays them out as it lists them.
    prices_.clear();
    for (const engine::StoreProduct& product : products)
        prices_.push_back(PriceText(product));
    Fill(priceLabels, prices_);
    Fill(offerPriceLabels, prices_);
}

// Pairs texts and labels by position and stops at the shorter list. With three prices and five
// labels the last two keep their text, and before any prices have arrived nothing changes. A label
// that is gone is skipped without shifting the others.
void IAPManager::Fill(const std::vector<engine::Ref<engine::TextLabel>>& labels,
                      const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size() && i < labels.size(); ++i)
        if (engine::TextLabel* label = labels[i].Get()) label->text = texts[i];
}

void IAPManager::SetPriceLabels(std::vector<engine::Ref<engine::TextLabel>> labels) {
    IAPManager* iap = Instance.Get();
    if (!iap) {
        waitingPrices_ = std::move(labels);
        return;
    }
    iap->priceLabels = std::move(labels);
    // A shop opened after the fetch gets its prices here at once; one opened earlier is filled by
    // ProductsFetched.
    Fill(iap->priceLabels, iap->prices_);
}

void IAPManager::SetOfferPriceLabels(std::vector<engine::Ref<engine::TextLabel>> labels) {
    IAPManager* iap = Instance.Get();
    if (!iap) {
        waitingOfferPrices_ = std::move(labels);
        return;
    }
    iap->offerPriceLabels = std::move(labels);
    Fill(iap->offerPriceLabels, iap->prices_);
}

void IAPManager::PurchasesFetched() {
    // The last step of the start-up. If fetching the purchases fails, this is not reached and
    // BuyProduct keeps answering with its warning.
    initialized_ = true;
    engine::Log::Info("iap: initialized with ", productIds.size(), " products");
}

void IAPManager::BuyProduct(const std::string& productID) {
    if (!initialized_ || !storeController) {
        engine::Log::Warning("IAP module is not initialized");
        return;
    }
    storeController->Purchase(productID);
}

// No coins are added here: the order is only confirmed, and PurchaseConfirmed does the crediting
// when the store reports back.
void IAPManager::PurchasePending(const engine::StoreOrder& order) {
    engine::Log::Info("Pending order: ", order.Describe());
    if (storeController) storeController->Confirm(order);
}

bool IAPManager::Credited(const std::string& orderId) {
    return engine::SaveStore::LoadBool(CREDITED_PREFIX + orderId, false);
}

void IAPManager::PurchaseConfirmed(const engine::StoreOrder& order) {
    if (order.productIds.empty()) return;
    const std::string& product = order.productIds.front();
    // The position in productIds is also the index into the coin amounts, so the search covers
    // only the ids that have an amount. With 6 ids and 4 packs, a match at position 4 or 5 would
    // count as not found.
    const std::size_t packs = std::min<std::size_t>(productIds.size(), MoneyManager::PACK_COUNT);
    const auto found =
        std::find(productIds.begin(), productIds.begin() + static_cast<std::ptrdiff_t>(packs), product);
    if (found == productIds.begin() + static_cast<std::ptrdiff_t>(packs)) {
        engine::Log::Warning("iap: order ", order.Describe(), " is for no pack of this game; nothing added");
        return;
    }
    const int index = static_cast<int>(found - productIds.begin());
    if (order.orderId.empty())
        engine::Log::Warning("iap: an order without an id cannot be told from a repeat");
    // The store may report the same order more than once; the mark saved under its id keeps the
    // coins from being added twice. An order without an id has no mark to check and is credited
    // each time it arrives.
    if (!order.orderId.empty() && Credited(order.orderId)) {
        engine::Log::Info("iap: order ", order.Describe(), " has had its coins already");
        return;
    }
    // Stays alive to the end of the function, so it spans both the coins and the credited mark.
    // Coins saved without the mark would be paid again on a repeat, and a mark without coins would
    // lose the purchase.
    engine::SaveGroup group;
    if (MoneyManager* wallet = MoneyManager::_Instance.Get()) {
        wallet->BuyMoney(index);
    } else {
        // No wallet in this scene: the coins go straight to the stored
        // balance, which the next wallet reads.
        const std::int64_t sum =
            std::int64_t{engine::SaveStore::LoadInt(MoneyManager::MONEY_KEY, MoneyManager::START_MONEY)} +
            MoneyManager::IAPValue[static_cast<std::size_t>(index)];
        // The sum is made in 64 bits because a balance near the 32-bit limit plus a pack could
        // overflow. Clamping to 0 and MAX_MONEY comes before the narrowing, so the value that is
        // stored fits.
        engine::SaveStore::SaveInt(
            MoneyManager::MONEY_KEY,
            static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, MoneyManager::MAX_MONEY)));
    }
    if (!order.orderId.empty()) engine::SaveStore::SaveBool(CREDITED_PREFIX + order.orderId, true);
}

void IAPManager::PurchaseFailed(const engine::StoreOrder& order) {
    // A failed order may name no product, and front() on an empty list is undefined behaviour.
    if (order.productIds.empty()) {
        engine::Log::Warning("Purchase failed but no product info available");
        return;
    }
    engine::Log::Warning("Purchase failed. Product is ", order.productIds.front(), ". Reason is ",
                         order.failureReason, ". Here is the message: ", order.failureDetails);
}
