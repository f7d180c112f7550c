/*
 * Plays a store through on timers: each request waits on DesktopAdvertClock for the configured
 * delay and is then answered through callbacks, mostly those of the listener that Connect put into
 * the shared State. The queued work holds only a weak_ptr to that State, so answers still due when
 * the service is destroyed are dropped. An order goes from Purchase, past the sheet if one is set,
 * to Settle, which fails it, defers it or adds it to the pending list; Confirm takes it out again.
 * Connect must have succeeded first, because fetches and purchases check the connected flag when
 * their delay ends.
 */
#include "engine/services/DesktopStoreService.h"

#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/services/ConfigList.h"
#include "engine/services/DesktopAdvertClock.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <utility>

namespace engine {

// Held by a shared_ptr so that a queued callback can lock it for as long as it runs, even if a
// handler destroys the service meanwhile.
struct DesktopStoreService::State {
    Options options;
    StoreListener listener;
    // Changes only when the delay of Connect has passed, not when Connect is called.
    bool connected = false;
    std::vector<StoreOrder> pending;
    // Counts every call of Purchase, whatever comes of it, and is also the number at the end of
    // the order id.
    int purchases = 0;
    // Unique across runs: the game remembers the orders it has settled.
    std::string orderPrefix;
    std::vector<StoreProduct> sold; // as last fetched
    DesktopStoreService::Sheet sheet;
};

namespace {

// A copy runs, so that a handler which reconnects does not pull its own
// code from under it.
template <class F, class... Args> void Call(const F& callback, const Args&... args) {
    if (callback) {
        F copy = callback;
        copy(args...);
    }
}

// All or nothing: one bad entry discards the whole list, since a price dropped from the middle
// would shift the later ones onto the wrong products.
std::vector<double> ReadPrices(const std::string& text, std::vector<double> fallback) {
    std::vector<double> prices;
    for (const std::string& part : SplitConfigList(text)) {
        double value = 0.0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it cannot use, so "12x" parses as 12 with ptr
        // short of the end; comparing ptr with the end rejects it.
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || value < 0.0) {
            Log::Warning("config: store.desktop.prices: \"", part,
                         "\" is no price; the default prices stand");
            return fallback;
        }
        prices.push_back(value);
    }
    return prices;
}

} // namespace

DesktopStoreService::Options DesktopStoreService::Options::FromConfig() {
    Options options;
    options.connect = Config::GetInt("store.desktop.connect", 1, 0, 1) != 0;
    options.failProducts = Config::GetInt("store.desktop.fail_products", 0, 0, 1) != 0;
    // An unknown word is logged and leaves the outcome at its default, Confirm.
    const std::string outcome = Config::GetString("store.desktop.outcome", "confirm");
    if (outcome == "fail")
        options.outcome = eOutcome::Fail;
    else if (outcome == "defer")
        options.outcome = eOutcome::Defer;
    else if (outcome != "confirm")
        Log::Warning("config: store.desktop.outcome \"", outcome, "\" is none of confirm, fail, defer");
    options.failureReason = Config::GetString("store.desktop.failure_reason", options.failureReason);
    options.repeatConfirmations = Config::GetInt("store.desktop.repeat_confirmations", 0, 0, 1) != 0;
    options.currency = Config::GetString("store.desktop.currency", options.currency);
    if (auto prices = Config::Find("store.desktop.prices"))
        options.prices = ReadPrices(*prices, options.prices);
    // The setting is in milliseconds and the option in seconds: 800 becomes 0.8.
    options.delay = static_cast<float>(Config::GetInt("store.desktop.delay_ms", 800, 0, 60000)) / 1000.f;
    return options;
}

DesktopStoreService::DesktopStoreService() : DesktopStoreService(Options()) {}

DesktopStoreService::DesktopStoreService(Options options) : state_(std::make_shared<State>()) {
    state_->options = std::move(options);
    // The system clock counts on from one run to the next, while the epoch of steady_clock is
    // unspecified and may change with a restart.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    state_->orderPrefix =
        "DSK." + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) + ".";
}

std::vector<StoreOrder> DesktopStoreService::PendingOrders() const {
    return state_->pending;
}

int DesktopStoreService::Purchases() const {
    return state_->purchases;
}

// The listener is replaced at once, but `done` runs after the delay, with an empty string for
// success or CONNECT_ERROR. The delay is read now and `connect` when the answer is due, so a
// change to options() in between still decides the result.
void DesktopStoreService::Connect(StoreListener listener, std::function<void(const std::string&)> done) {
    state_->listener = std::move(listener);
    std::weak_ptr<State> weak = state_;
    DesktopAdvertClock::After(state_->options.delay, [weak, done = std::move(done)] {
        auto state = weak.lock();
        if (!state) return;
        state->connected = state->options.connect;
        Call(done, std::string(state->connected ? "" : CONNECT_ERROR));
    });
}

void DesktopStoreService::FetchProducts(const std::vector<ProductDefinition>& products) {
    std::weak_ptr<State> weak = state_;
    DesktopAdvertClock::After(state_->options.delay, [weak, products] {
        auto state = weak.lock();
        if (!state) return;
        if (!state->connected || state->options.failProducts) {
            Call(state->listener.onProductsFetchFailed, std::string(PRODUCTS_ERROR));
            return;
        }
        std::vector<StoreProduct> sold;
        for (std::size_t i = 0; i < products.size(); ++i) {
            const std::vector<double>& prices = state->options.prices;
            // Products beyond the end of the list take the last price: with four prices, the sixth
            // product (i = 5) gets prices[3]. An empty list makes everything cost 0, and testing
            // for it first keeps size() - 1 from wrapping around.
            const double price = prices.empty() ? 0.0 : prices[std::min(i, prices.size() - 1)];
            sold.push_back({products[i].id, products[i].type, price, state->options.currency});
        }
        if (state->options.reverseProducts) std::reverse(sold.begin(), sold.end());
        // Kept so that Purchase can show the price on the sheet; a failed fetch leaves the
        // previous list in place.
        state->sold = sold;
        Call(state->listener.onProductsFetched, sold);
    });
}

void DesktopStoreService::FetchPurchases() {
    std::weak_ptr<State> weak = state_;
    DesktopAdvertClock::After(state_->options.delay, [weak] {
        auto state = weak.lock();
        if (!state) return;
        if (!state->connected) {
            Call(state->listener.onPurchasesFetchFailed, std::string(CONNECT_ERROR));
            return;
        }
        // The loop walks a copy, so handlers that change the pending list cannot invalidate it.
        // Each unsettled order is reported pending again, which gives the game another chance to
        // confirm it.
        const std::vector<StoreOrder> unsettled = state->pending;
        Call(state->listener.onPurchasesFetched, unsettled);
        for (const StoreOrder& order : unsettled)
            Call(state->listener.onPurchasePending, order);
    });
}

void DesktopStoreService::SetSheet(Sheet sheet) {
    state_->sheet = std::move(sheet);
}

// The id is fixed at the call: with the prefix "DSK.5000." the second purchase is "DSK.5000.2".
// The rest is decided after the delay, and an order that fails there never enters the pending
// list.
void DesktopStoreService::Purchase(const std::string& productId) {
    ++state_->purchases;
    StoreOrder order;
    order.orderId = state_->orderPrefix + std::to_string(state_->purchases);
    order.productIds.push_back(productId);
    std::weak_ptr<State> weak = state_;
    DesktopAdvertClock::After(state_->options.delay, [weak, order]() mutable {
        auto state = weak.lock();
        if (!state) return;
        if (!state->connected) {
            order.failureReason = "StoreDisconnected";
            order.failureDetails = CONNECT_ERROR;
            Call(state->listener.onPurchaseFailed, order);
            return;
        }
        if (!state->sheet) {
            Settle(*state, std::move(order));
            return;
        }
        // The player confirms on the store's own sheet, as on a phone.
        StoreProduct product{order.productIds.front(), eProductType::Consumable, 0.0,
                             state->options.currency};
        for (const StoreProduct& p : state->sold)
            if (p.id == product.id) product = p;
        // The answer may come long after this callback has returned, so it carries its own copy of
        // the order and locks the State anew; if the service is gone by then, it does nothing.
        state->sheet(product, [weak, order](bool buy) mutable {
            auto state = weak.lock();
            if (!state) return;
            if (buy) {
                Settle(*state, std::move(order));
                return;
            }
            order.failureReason = "UserCancelled";
            order.failureDetails = "The player closed the purchase sheet.";
            Call(state->listener.onPurchaseFailed, order);
        });
    });
}

// The caller must hold a locked shared_ptr to the State while this runs. Only the Confirm outcome
// leaves the order in the pending list, where the method Confirm can find it.
void DesktopStoreService::Settle(State& state, StoreOrder order) {
    switch (state.options.outcome) {
    case eOutcome::Fail:
        order.failureReason = state.options.failureReason;
        order.failureDetails = "The desktop store was set to fail purchases.";
        Call(state.listener.onPurchaseFailed, order);
        return;
    case eOutcome::Defer:
        Call(state.listener.onPurchaseDeferred, order);
        return;
    case eOutcome::Confirm:
        // Added before the report, so a handler that asks for PendingOrders() already sees the
        // order.
        state.pending.push_back(order);
        Call(state.listener.onPurchasePending, order);
        return;
    }
}

// The order is matched by id alone, and the stored copy is the one reported. Confirming the same
// order twice finds nothing the second time and only logs a warning.
void DesktopStoreService::Confirm(const StoreOrder& order) {
    std::weak_ptr<State> weak = state_;
    DesktopAdvertClock::After(state_->options.delay, [weak, order] {
        auto state = weak.lock();
        if (!state) return;
        auto it = std::find_if(state->pending.begin(), state->pending.end(),
                               [&](const StoreOrder& o) { return o.orderId == order.orderId; });
        if (it == state->pending.end()) {
            Log::Warning("desktop store: order ", order.Describe(), " is not pending; nothing to confirm");
            return;
        }
        // Copied first because erase invalidates the iterator, and erased before the report so
        // that the handler no longer sees the order as pending.
        const StoreOrder confirmed = *it;
        state->pending.erase(it);
        Call(state->listener.onPurchaseConfirmed, confirmed);
        if (state->options.repeatConfirmations) Call(state->listener.onPurchaseConfirmed, confirmed);
    });
}

DesktopStoreService::Options& DesktopStoreService::options() {
    return state_->options;
}

} // namespace engine
