#pragma once
// A drive scene with what the fuel station works with: the bus, a wallet,
// the HUD's engine button (switching the bus's engine, as the HUD wires
// it), the fuel panel with its slider, labels, warning and gauge, and a
// pump zone on the bus's kerb side.

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "game/CheckSpeed/PomBehaviour.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/MoneyManager.h"
#include "game/Manager/SPBUManager.h"
#include "tests/game/Bus/DriveFixture.h"

namespace gametest {

class FuelStationFixture : public DriveFixture {
protected:
    static constexpr float TANK = 65.f;

    FuelStationFixture() : bus(MakeBus()), player(Touching("Player")) {
        bus.bus->maxFuel = TANK;
        // Running, as it is while driving; a press that starts it cranks.
        bus.vehicle->engine.SetRunning();
        bus.vehicle->engineRunning = true;

        engine::SceneObject* walletObject = engine::SceneObject::Create("Wallet");
        wallet = walletObject->AddComponent<MoneyManager>();
        wallet->money = 100000;
        wallet->notEnoughMoneyGO = engine::SceneObject::Create("Not enough", walletObject);
        wallet->notEnoughMoneyGO->SetActive(false);

        engine::SceneObject* hud = engine::SceneObject::Create("HUD");
        engineButton = engine::SceneObject::Create("Engine", hud)->AddComponent<engine::Button>();
        engineButton->onClick.AddSceneListener(bus.vehicle, &engine::VehicleController::ToggleEngine);
        panel = engine::SceneObject::Create("SPBU", hud)->AddComponent<SPBUManager>();
        panel->engineBtn = engineButton;
        engine::SceneObject* amount = engine::SceneObject::Create("Amount", hud);
        panel->spbuAmount = amount;
        panel->amountSlider = engine::UiBuilder::AddSlider(amount, "Slider", {0.5f, 0.5f}, {0, 0}, {400, 40});
        panel->amountSlider->onValueChanged.AddSceneListener([this](float) { panel->CalculateAmount(); });
        panel->amountLabel = engine::SceneObject::Create("Litres", amount)->AddComponent<engine::TextLabel>();
        panel->priceLabel = engine::SceneObject::Create("Price", amount)->AddComponent<engine::TextLabel>();
        amount->SetActive(false);
        panel->spbuWarning = engine::SceneObject::Create("Warning", hud);
        panel->spbuWarning->SetActive(false);
        panel->refillImage = engine::SceneObject::Create("Gauge", hud)->AddComponent<engine::UiImage>();
        panel->refillImage->Owner().SetActive(false);

        // The bus heads +z; the pump's -y points +x, to its right: the kerb side.
        engine::SceneObject* zone = engine::SceneObject::Create("Pump");
        zone->GetTransform().SetLocalRotation(
            engine::Math::LookRotation(engine::Math::UP, -engine::Math::RIGHT));
        pom = zone->AddComponent<PomBehaviour>();
        pom->speedThreshold = 0.f;
        GameManager::OnTransactionStart.Subscribe(this, [this] { ++transactions; });
        GameManager::OnTransactionEnd.Subscribe(&transactions, [this] { ++transactionsEnded; });
        Run(FRAME);
    }
    ~FuelStationFixture() override {
        GameManager::OnTransactionStart.Unsubscribe(this);
        GameManager::OnTransactionEnd.Unsubscribe(&transactions);
    }

    void Fuel(float litres) { bus.bus->fuel = litres; }
    // The bus halts at the pump (gear 0) and the player presses the engine button.
    void HaltAtPump() {
        bus.vehicle->currentGear = 0;
        pom->OnTriggerEnter(player);
    }
    void PressEngine() { engineButton->onClick.Invoke(); }
    bool PanelOpen() const { return panel->spbuAmount->ActiveSelf(); }
    bool Warned() const { return panel->spbuWarning->ActiveSelf(); }
    // The slider set to the fill that buys `litres` more.
    void Choose(float litres) { panel->amountSlider->SetValue((bus.bus->fuel + litres) / TANK); }

    Bus bus;
    engine::Collider& player;
    MoneyManager* wallet = nullptr;
    engine::Button* engineButton = nullptr;
    SPBUManager* panel = nullptr;
    PomBehaviour* pom = nullptr;
    int transactions = 0;
    int transactionsEnded = 0;
};

} // namespace gametest
