#pragma once
// The store on the desktop, where no platform billing runs: it sells
// whatever products the game asks for, at prices from the configuration,
// and plays every order through as a real store would. A purchase asks
// the player on the store's sheet (closing it fails the order as
// "UserCancelled"), then is reported pending; once the game confirms it,
// it is reported confirmed. It takes no money. Order ids are unique across runs, so that the game's
// record of settled orders never mistakes a new order for an old one.
//
// Every path a tester needs is in Options, read from the configuration at
// start-up ("store.desktop.*", see docs/services.md) and changeable through
// options():
//   connect        false: connecting fails (the game goes on without purchases)
//   failProducts   fetching the products fails
//   outcome        what a purchase does: goes through, fails or is deferred
//   failureReason  the reason a failed purchase gives
//   repeatConfirmations  every confirmation is reported twice, as a store
//                  may redeliver an order the game had already settled
//   currency, prices     the price of the products, in the order asked
//   reverseProducts      products come back in the reverse order
//   delay          seconds of real time each answer takes

#include "engine/services/StoreService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class DesktopStoreService : public StoreService {
public:
    enum class eOutcome { Confirm, Fail, Defer };

    struct Options {
        bool connect = true;
        bool failProducts = false;
        eOutcome outcome = eOutcome::Confirm;
        std::string failureReason = "UserCancelled";
        bool repeatConfirmations = false;
        std::string currency = "IDR";
        std::vector<double> prices{15000.0, 29000.0, 69000.0, 129000.0};
        bool reverseProducts = false;
        float delay = 0.8f;

        static Options FromConfig();
    };

    static constexpr const char* CONNECT_ERROR = "The store cannot be reached.";
    static constexpr const char* PRODUCTS_ERROR = "ProductUnavailable: the store has no products to sell.";

    DesktopStoreService();
    explicit DesktopStoreService(Options options);

    Options& options();
    // The sheet on which the player confirms a purchase (the game's own
    // panel): it shows the product and answers buy or not. Without one
    // (headless) a purchase goes straight on.
    using Sheet = std::function<void(const StoreProduct& product, std::function<void(bool buy)> answer)>;
    void SetSheet(Sheet sheet);
    // Orders not yet confirmed.
    std::vector<StoreOrder> PendingOrders() const;
    int Purchases() const;

    void Connect(StoreListener listener, std::function<void(const std::string& error)> done) override;
    void FetchProducts(const std::vector<ProductDefinition>& products) override;
    void FetchPurchases() override;
    void Purchase(const std::string& productId) override;
    void Confirm(const StoreOrder& order) override;

private:
    struct State;
    static void Settle(State& state, StoreOrder order);
    std::shared_ptr<State> state_;
};

} // namespace engine
