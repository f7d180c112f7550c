#pragma once
// The store that sells the game's coin packs. One backend is installed for
// the run: on the desktop DesktopStoreService (a store of the game's own,
// configured from the configuration file); a phone build installs the
// platform's billing behind the same calls (docs/services.md names them).
//
// The game connects once with a listener of the store's nine events, then
// fetches its products and the purchases it has not settled yet. A
// purchase is reported pending; the game confirms it and the store reports
// it confirmed, which is when the game hands over the coins. Orders may
// also be reported from an earlier run (paid, but the game went away before
// it settled them), so the game must take any order whenever it comes,
// and the same order more than once.
//
// Every callback runs later on the main thread, never inside the call that
// asked for it.

#include "engine/services/StoreProduct.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct StoreListener {
    std::function<void(const std::string& error)> onStoreDisconnected;
    std::function<void(const std::vector<StoreProduct>& products)> onProductsFetched;
    std::function<void(const std::string& error)> onProductsFetchFailed;
    std::function<void(const std::vector<StoreOrder>& orders)> onPurchasesFetched;
    std::function<void(const std::string& error)> onPurchasesFetchFailed;
    std::function<void(const StoreOrder& order)> onPurchasePending;
    std::function<void(const StoreOrder& order)> onPurchaseConfirmed;
    std::function<void(const StoreOrder& order)> onPurchaseFailed;
    std::function<void(const StoreOrder& order)> onPurchaseDeferred;
};

class StoreService {
public:
    virtual ~StoreService() = default;

    // Sets the listener and connects; `done` hears an empty text on success
    // or the error. A lost connection later comes as onStoreDisconnected.
    virtual void Connect(StoreListener listener, std::function<void(const std::string& error)> done) = 0;
    // Products come back in the store's order, which need not be the one asked in.
    virtual void FetchProducts(const std::vector<ProductDefinition>& products) = 0;
    // The orders not yet settled; each also comes again as its own event.
    virtual void FetchPurchases() = 0;
    virtual void Purchase(const std::string& productId) = 0;
    // Settles a pending order: the store reports it confirmed.
    virtual void Confirm(const StoreOrder& order) = 0;

    // The installed backend; the desktop one (from the configuration) when
    // none was installed.
    static StoreService& Get();
    // Null puts back the default on the next Get().
    static void Install(std::shared_ptr<StoreService> service);
};

} // namespace engine
