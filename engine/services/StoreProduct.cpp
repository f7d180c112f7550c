/*
 * Describes an order in one line of text, such as "A7 (coins, gems)", or "(no order id) ()" when
 * it is blank.
 */
#include "engine/services/StoreProduct.h"

namespace engine {

std::string StoreOrder::Describe() const {
    std::string text = orderId.empty() ? std::string("(no order id)") : orderId;
    text += " (";
    for (std::size_t i = 0; i < productIds.size(); ++i)
        text += (i ? ", " : "") + productIds[i];
    return text + ")";
}

} // namespace engine
