/*
 * Static operations raise the drive's events in a fixed order, with the transaction event ahead of
 * the more specific one. The ticket is the case that takes time: StartTilang needs the live hub to
 * run TilangProcess, which sets up the scene on the bus and raises its event after a wait, and
 * EndTilang puts the bus back. The two halves share the view number kept in the bus's camID.
 */
#include "game/Manager/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/AI/PassengerWaypoint.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/AdMobController.h"

namespace {

const engine::Vector3 TILANG_SCENE_POSITION{-2.f, 0.f, 5.5f};

} // namespace

void GameManager::OnCreate() {
    _Instance = this;
}

void GameManager::OnEnable() {
    if (AdMobController* ads = AdMobController::Instance.Get()) ads->HideBannerAd();
}

void GameManager::StartTransaction() {
    OnTransactionStart.Raise();
}
void GameManager::EndTransaction() {
    OnTransactionEnd.Raise();
}
void GameManager::StartTrip() {
    OnTripStart.Raise();
}
void GameManager::EndTrip() {
    OnTripEnd.Raise();
}

void GameManager::StartTilang() {
    StartTransaction();
    // A routine needs a live component to run on, which this static function lacks. The
    // transaction has already been raised by now, with or without a hub.
    GameManager* hub = _Instance.Get();
    if (!hub) {
        engine::Log::Warning("ticket without an event hub: no fine dialog");
        return;
    }
    hub->StartRoutine(hub->TilangProcess());
}

engine::Routine GameManager::TilangProcess() {
    if (BusElementAssistant* bus = BusElementAssistant::_Instance.Get()) {
        if (engine::VehicleCamera* cam = bus->cam.Get()) {
            // The view must be stored before the switch, because EndTilang returns the camera to
            // it.
            bus->camID = cam->CurrentView();
            cam->SwitchView(TILANG_VIEW);
        }
        if (bus->supirGO) bus->supirGO->SetActive(false);
        if (engine::SceneObject* scene = bus->sceneTilangGO.Get()) {
            scene->GetTransform().SetLocalPosition(TILANG_SCENE_POSITION);
            scene->SetActive(true);
        }
    } else {
        engine::Log::Warning("ticket without a bus");
    }
    // The wait also runs when there is no bus, so the listeners still get the ticket event.
    co_await engine::WaitForSeconds(TILANG_DELAY);
    OnTilangStart.Raise();
}

void GameManager::EndTilang() {
    BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
    if (bus) {
        if (bus->supirGO) bus->supirGO->SetActive(true);
        if (bus->sceneTilangGO) bus->sceneTilangGO->SetActive(false);
    }
    // Transaction listeners run while the camera is still on the door view; OnTilangEnd listeners
    // find the driver's earlier view already restored.
    EndTransaction();
    if (bus && bus->cam) bus->cam->SwitchView(bus->camID);
    OnTilangEnd.Raise();
}

void GameManager::StartEmptyFuel() {
    StartTransaction();
    OnEmptyFuelStart.Raise();
}

void GameManager::EndEmptyFuel() {
    EndTransaction();
    OnEmptyFuelEnd.Raise();
}

void GameManager::StartTollPayment() {
    StartTransaction();
    OnTollPaymentStart.Raise();
}

void GameManager::PaidTollPayment() {
    EndTransaction();
    OnTollPaymentEnd.Raise();
}

// Handlers receive a reference to the caller's string, so one that needs the text after the call
// must copy it.
void GameManager::StartTrafficStuck(const std::string& text) {
    OnTrafficStuck.Raise(text);
}
void GameManager::EndTrafficStuck(const std::string& text) {
    OnTrafficEnd.Raise(text);
}
