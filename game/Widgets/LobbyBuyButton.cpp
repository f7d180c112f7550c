/*
 * Looks the price up in LobbyManager when the button is enabled with its price still 0, then
 * writes it to the label if there is one.
 */
#include "game/Widgets/LobbyBuyButton.h"

#include "engine/ui/NumberFormat.h"
#include "engine/ui/TextLabel.h"
#include "game/Manager/LobbyManager.h"

int LobbyBuyButton::PriceOf(eBuyType type) {
    switch (type) {
    case eBuyType::SDD:
        return LobbyManager::sddPrice;
    case eBuyType::SHD:
        return LobbyManager::upgradeSHD;
    case eBuyType::LIVERY:
        return LobbyManager::liveryPrice;
    case eBuyType::BUMPER:
        return LobbyManager::bumperPrice;
    case eBuyType::VELG:
        return LobbyManager::velgPrice;
    case eBuyType::KLAKSON:
        return LobbyManager::klaksonPrice;
    case eBuyType::STROBO:
        return LobbyManager::stroboPrice;
    }
    return 0;
}

void LobbyBuyButton::OnEnable() {
    // A price already shown (or set in the scene) stays as it is.
    if (price != 0) return;
    // A kind priced at 0 leaves the field at 0, so the lookup runs again at the next enable.
    price = PriceOf(type);
    if (priceLabel) priceLabel->text = engine::NumberFormat::Format(price, "N0");
}
