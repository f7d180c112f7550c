#include "game/Manager/UIManager.h"

#include "engine/ui/TextLabel.h"
#include "game/Bus/BusElementAssistant.h"

#include <string>

void UIManager::UpdatePassengerLabel() {
    const std::string text = std::to_string(BusElementAssistant::TotalPassenger());
    if (passengerLabel) passengerLabel->text = text;
    if (passengerLabel2) passengerLabel2->text = text;
}
