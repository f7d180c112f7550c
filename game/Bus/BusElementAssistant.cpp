#include "game/Bus/BusElementAssistant.h"

#include "engine/audio/SoundToolkit.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/storage/SaveGroup.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/AI/Waypoint.h"
#include "game/Bus/IntereriorChair.h"
#include "game/Essentials/MapBounds.h"
#include "game/Essentials/ObjectPool.h"
#include "game/HumanNPC/PassengerBehaviour.h"
#include "game/Manager/AIManager.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/MapManager.h"
#include "game/Manager/UIManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

BusElementAssistant* Bus() {
    return BusElementAssistant::_Instance.Get();
}

// Whole coins, truncated toward zero, within what an int holds.
int ToCoins(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(
        std::trunc(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX))));
}

// A rotation read back from the save file is made a unit one; one that
// cannot be (all zeros) turns into no rotation rather than a squashed bus.
engine::Quaternion Upright(const engine::Quaternion& stored) {
    const float length = glm::length(stored);
    if (!std::isfinite(length) || length < 1e-4f) return engine::Math::Identity();
    return stored / length;
}

} // namespace

// ---- static accessors ----

float BusElementAssistant::TotalDistance() {
    return Distance() * DISTANCE_SCALE;
}
float BusElementAssistant::Distance() {
    return Bus() ? Bus()->totalDistance : 0.f;
}
int BusElementAssistant::BimbaroCount() {
    return Bus() ? Bus()->bimbaroCount : 0;
}

int BusElementAssistant::TotalPassenger() {
    const BusElementAssistant* bus = Bus();
    return bus && bus->chairs ? bus->chairs->Occupied() : 0;
}

// Bonuses are formed wide and held to what a coin count can be: a count
// restored from a damaged save must not wrap round into a negative pay.
int BusElementAssistant::PassengerBonus() {
    return ToCoins(static_cast<double>(TotalPassenger()) * (Bus() ? Bus()->passengerFee : 0));
}

int BusElementAssistant::BimbaroBonus() {
    return ToCoins(static_cast<double>(BimbaroCount()) * BIMBARO_FEE);
}

int BusElementAssistant::DistanceBonus() {
    return ToCoins(static_cast<double>(TotalDistance()) * (Bus() ? Bus()->bonusDistance : 0));
}

Waypoint* BusElementAssistant::Driver() {
    return Bus() ? Bus()->driverSeat.Get() : nullptr;
}
engine::VehicleController* BusElementAssistant::Vehicle() {
    return Bus() ? Bus()->vehicle.Get() : nullptr;
}
float BusElementAssistant::Fuel() {
    return Bus() ? Bus()->fuel : 0.f;
}

void BusElementAssistant::SetFuel(float litres) {
    if (BusElementAssistant* bus = Bus()) bus->fuel = litres;
}

float BusElementAssistant::MaxFuel() {
    return Bus() ? Bus()->maxFuel : 0.f;
}

bool BusElementAssistant::ChairAvailable() {
    const BusElementAssistant* bus = Bus();
    if (!bus || !bus->chairs) return false;
    return static_cast<int>(bus->chairs->availableChairs.size()) > bus->chairs->Limit();
}

Waypoint* BusElementAssistant::Stair(int index) {
    const BusElementAssistant* bus = Bus();
    if (!bus || index < 0 || index >= static_cast<int>(bus->stair.size())) return nullptr;
    return bus->stair[static_cast<std::size_t>(index)].Get();
}

engine::SceneObject* BusElementAssistant::Chair() {
    BusElementAssistant* bus = Bus();
    return bus && bus->chairs ? bus->chairs->Chair() : nullptr;
}

float BusElementAssistant::GetCapacityByPercentage(float p) {
    return MaxFuel() * p;
}

void BusElementAssistant::IncreaseBimbaroScore(int i) {
    if (BusElementAssistant* bus = Bus()) bus->bimbaroCount += i;
}

void BusElementAssistant::SpawnBus(const engine::Vector3& position, const engine::Quaternion& rotation) {
    if (BusElementAssistant* bus = Bus())
        bus->Place(position, rotation);
    else
        engine::Log::Warning("no bus to place");
}

void BusElementAssistant::ContinueLastSession() {
    if (BusElementAssistant* bus = Bus())
        bus->Resume();
    else
        engine::Log::Warning("no bus to resume the last drive with");
}

// ---- lifecycle ----

void BusElementAssistant::OnCreate() {
    _Instance = this;
    chairs = GetComponentInChildren<IntereriorChair>(true);
    vehicle = GetComponent<engine::VehicleController>();
}

void BusElementAssistant::OnEnable() {
    GameManager::OnTripStart.Subscribe(this, &BusElementAssistant::Reset);
    GameManager::OnTripEnd.Subscribe(this, &BusElementAssistant::TerminalStop);
    GameManager::OnTripEnd.Subscribe(this, &BusElementAssistant::DeleteLastSession);
    passengerFee = EasySaveManager::IsSDD() ? PASSENGER_FEE_SDD : PASSENGER_FEE;
    EnableEquipment();
    // Back after a disable: the time away is not play time.
    if (driveStarted_) startPlayTime = engine::Time::Now();
}

void BusElementAssistant::OnStart() {
    // Read checked: a level beyond any tank reads as a fresh install's.
    fuel = EasySaveManager::Fuel();
    CalculateFuel();
    startPlayTime = engine::Time::Now();
    driveStarted_ = true;
    if (totalChairLabel && chairs) {
        const std::string seats = engine::NumberFormat::Format(chairs->Total(), "D2");
        totalChairLabel->text = seats;
        if (totalChairLabel2) totalChairLabel2->text = seats;
    }
}

void BusElementAssistant::OnUpdate() {
    // Off a ledge or off the map the speed is a fall, not a drive; so is the
    // frame it lands in.
    const bool grounded = OnGround();
    if (grounded && wasGrounded_) {
        CalculateDistance();
        if (fuel > 0.f) CalculateFuel();
    }
    wasGrounded_ = grounded;
    TowIfOffTheMap();
}

void BusElementAssistant::OnDisable() {
    GameManager::OnTripStart.Unsubscribe(this, &BusElementAssistant::Reset);
    GameManager::OnTripEnd.Unsubscribe(this, &BusElementAssistant::TerminalStop);
    GameManager::OnTripEnd.Unsubscribe(this, &BusElementAssistant::DeleteLastSession);
    UIManager::OnContinue.Unsubscribe(this, &BusElementAssistant::SkipDropOff);
    DisableEquipment();
    // A bus that never reached its first frame has no drive to store: its
    // tank would overwrite the stored level with 0.
    if (!driveStarted_) return;
    // The drive's last snapshot and its play time are one write.
    engine::SaveGroup group;
    EasySaveManager::AddPlayTime(engine::Time::Now() - startPlayTime);
    engine::SaveStore::SaveFloat(EasySaveManager::LAST_DISTANCE, totalDistance);
    EasySaveManager::SetFuel(fuel);
    engine::SaveStore::SaveInt(EasySaveManager::LAST_PASSENGER, chairs ? chairs->Occupied() : 0);
    engine::SaveStore::SaveInt(EasySaveManager::LAST_BIMBARO, bimbaroCount);
}

// ---- trip ----

void BusElementAssistant::Reset() {
    totalDistance = 0.f;
    bimbaroCount = 0;
    if (chairs) chairs->Reset();
}

void BusElementAssistant::TerminalStop() {
    UIManager::OnContinue.Subscribe(this, &BusElementAssistant::SkipDropOff);
    dropOff_ = StartRoutine(DropOffPassenger());
}

void BusElementAssistant::DeleteLastSession() {
    EasySaveManager::DeleteLastSessionAtTripEnd();
}

engine::Routine BusElementAssistant::DropOffPassenger() {
    std::vector<engine::Ref<PassengerBehaviour>> riders;
    for (PassengerBehaviour* p : Owner().GetComponentsInChildren<PassengerBehaviour>())
        riders.emplace_back(p);
    for (const auto& rider : riders) {
        co_await engine::WaitForSeconds(DROP_OFF_INTERVAL);
        if (PassengerBehaviour* p = rider.Get(); p && p->Owner().ActiveInHierarchy()) p->GetOffBus();
    }
}

void BusElementAssistant::SkipDropOff() {
    StopRoutine(dropOff_);
    dropOff_ = {};
    // Passengers walking out are still children of their seats, so this
    // takes them too.
    for (PassengerBehaviour* p : Owner().GetComponentsInChildren<PassengerBehaviour>())
        ObjectPool::Recycle(p);
    UIManager::OnContinue.Unsubscribe(this, &BusElementAssistant::SkipDropOff);
}

void BusElementAssistant::SetFuel() {
    fuel = 1.f;
}

// ---- per frame ----

float BusElementAssistant::CurrentSpeed() const {
    // The controller reports km/h whichever way the bus rolls; reversing
    // must burn fuel and count distance like driving forward.
    return vehicle ? std::fabs(vehicle->speed) : 0.f;
}

bool BusElementAssistant::OnGround() const {
    if (!vehicle) return true;
    bool hasWheels = false;
    for (const engine::VehicleWheel& w : vehicle->wheels) {
        const engine::WheelCollider* wheel = w.collider.Get();
        if (!wheel) continue;
        if (wheel->IsGrounded()) return true;
        hasWheels = true;
    }
    // A bus without wheel colliders (moved by its transform) cannot tell.
    return !hasWheels;
}

void BusElementAssistant::TowIfOffTheMap() {
    if (!rb || rb->IsKinematic() || !MapBounds::AnyLoaded()) return;
    if (MapBounds::OnAnyMap(GetTransform().Position())) return;
    // Once a second at most: a tow to a place that is off the map itself
    // must not repeat every frame.
    const double now = engine::Time::GameTime();
    if (now - lastTow_ < 1.0) return;
    lastTow_ = now;
    engine::Log::Warning("the bus left the map: towing it back");
    if (MapManager* loader = MapManager::_Instance.Get())
        loader->MoveBusPosition();
    else
        engine::Log::Warning("no city loader to tow the bus back");
}

void BusElementAssistant::CalculateDistance() {
    totalDistance += engine::Time::DeltaTime() / 3600.f * CurrentSpeed();
}

void BusElementAssistant::CalculateFuel() {
    fuel += engine::Time::DeltaTime() / -FUEL_BURN_DIVISOR * CurrentSpeed() * FUEL_BURN;
    const float fill = maxFuel > 0.f ? std::clamp(fuel / maxFuel, 0.f, 1.f) : 0.f;
    if (fuelImg) fuelImg->fillAmount = fill;
    if (fuelImg2) fuelImg2->fillAmount = fuelImg ? fuelImg->fillAmount : fill;
    if (fuel <= 0.f) {
        // The last frame's burn overshoots; an empty tank holds 0 litres, not
        // a debt that the next refill would silently pay.
        fuel = 0.f;
        GameManager::StartEmptyFuel();
        engine::SoundToolkit::Play("Empty_Fuel");
    }
}

// ---- placing ----

void BusElementAssistant::Place(const engine::Vector3& position, const engine::Quaternion& rotation) {
    Owner().GetTransform().SetPositionAndRotation(position, rotation);
    engine::Physics::SyncTransforms();
    if (rb) rb->SetKinematic(false);
    if (cam) cam->Owner().SetActive(true);
    if (uiCanvas) uiCanvas->SetActive(true);
}

void BusElementAssistant::Resume() {
    // The city loader asks the same before it resumes; a pose that cannot
    // be taken up leaves the bus to the start point.
    if (!EasySaveManager::HasLastPosition()) {
        engine::Log::Warning("no saved drive to resume");
        return;
    }
    totalDistance = engine::SaveStore::LoadFloat(EasySaveManager::LAST_DISTANCE);
    if (!std::isfinite(totalDistance) || totalDistance < 0.f) {
        engine::Log::Warning("stored trip distance ", totalDistance, " is not a distance: resuming from 0");
        totalDistance = 0.f;
    }
    // The count comes from the save file: more passengers than usable seats
    // could never have been seated, so seat at most that many.
    const int stored = engine::SaveStore::LoadInt(EasySaveManager::LAST_PASSENGER);
    const int seats = chairs ? chairs->Total() : 0;
    const int riders = std::clamp(stored, 0, seats);
    if (riders != stored)
        engine::Log::Warning("stored passengers ", stored, " do not fit ", seats, " seats: seating ", riders);
    for (int i = 0; i < riders; ++i) {
        const Prefab<PassengerBehaviour> passenger = AIManager::Passenger();
        PassengerBehaviour* p = ObjectPool::Spawn(passenger);
        if (!p) {
            engine::Log::Warning("no passenger template to seat a resumed passenger");
            break;
        }
        p->SitOnBus();
    }
    bimbaroCount = std::max(0, engine::SaveStore::LoadInt(EasySaveManager::LAST_BIMBARO));
    Place(EasySaveManager::LastPosition(), Upright(EasySaveManager::LastRotation()));
}
