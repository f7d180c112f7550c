#pragma once
// What the store sells and what it reports about an order, as the store
// service hands them to the game.

#include <string>
#include <vector>

namespace engine {

enum class eProductType { Consumable, NonConsumable };

// A product the game asks the store about.
struct ProductDefinition {
    std::string id;
    eProductType type = eProductType::Consumable;
};

// A product as the store sells it here: the price in the player's own
// currency, as a decimal with its ISO 4217 code.
struct StoreProduct {
    std::string id;
    eProductType type = eProductType::Consumable;
    double localizedPrice = 0.0;
    std::string isoCurrencyCode;
};

// One order. An order names what was bought (a store may put several
// products in one order; the game's packs come one to an order). A failed
// order may name nothing.
struct StoreOrder {
    std::string orderId;
    std::vector<std::string> productIds;
    std::string failureReason; // failed orders only
    std::string failureDetails;

    // "GPA.0001 (coins_500k)", for the log.
    std::string Describe() const;
};

} // namespace engine
