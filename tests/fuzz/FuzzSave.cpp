// fuzz-libs: lintas_game
// What a damaged or hostile save.db and settings.db can hold, read through
// every accessor the game has and through the drive's start: the resume of
// the stored drive, the tank, the wallet, the counters that are added to.
// The rows go in behind the store's back, so they hold what the store
// itself never writes: wrong types, reals that are not finite or beyond 32
// bits, whole numbers beyond 32 bits, odd texts, vectors of the wrong size.
// Besides the sanitizers, the game's own promises are checked: what a
// getter returns and where the bus ends up.
//
// An input is a flags byte, then records until the bytes run out:
//   flags    bit 0: a city's ground is loaded (2 km around the origin)
//   key      below 0xF0: one of the game's keys (by index, wrapping);
//            else a key text follows (length byte, bytes)
//   type     bits 0-2: int, float, bool, text, vector3, rotation, "matrix",
//            ""; bit 7: the row goes into the stored settings
//   class    modulo 5: integer (8 bytes), real (8 bytes, IEEE double),
//            text (length byte, bytes), blob (length byte, bytes), NULL
// Missing bytes at the end read as zeros.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Bus/IntereriorChair.h"
#include "game/Bus/SpawnPoint.h"
#include "game/Essentials/MapBounds.h"
#include "game/Essentials/ObjectPool.h"
#include "game/HumanNPC/PassengerBehaviour.h"
#include "game/Manager/AIManager.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/MapManager.h"
#include "game/Manager/MoneyManager.h"
#include "tests/fuzz/FuzzTarget.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int SEATS = 30;
const engine::Vector3 START(40.f, 0.5f, 12.f);

[[noreturn]] void Broken(const char* promise) {
    std::fprintf(stderr, "fuzz_Save: broken promise: %s\n", promise);
    std::abort();
}

void Expect(bool holds, const char* promise) {
    if (!holds) Broken(promise);
}

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Done() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint64_t Word() {
        std::uint64_t word = 0;
        for (int b = 0; b < 8; ++b)
            word |= std::uint64_t{Byte()} << (8 * b);
        return word;
    }
    std::string Bytes() {
        const std::size_t length = Byte();
        std::string out;
        for (std::size_t i = 0; i < length && !Done(); ++i)
            out += static_cast<char>(Byte());
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The keys a record can name: every key of both stores, and a few item
// numbers of each unlock kind.
const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const PersistedKey& key : EasySaveManager::PersistedKeys()) {
            if (!key.itemKind) {
                out.push_back(key.key);
                continue;
            }
            for (const char* id : {"0", "1", "2", "-1"})
                out.push_back(key.key + id);
        }
        return out;
    }();
    return keys;
}

// One raw connection per store file, kept for the whole run.
class RawStore {
public:
    explicit RawStore(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) Broken("the store file opens raw");
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries VALUES(?1, ?2, ?3)", -1, &insert_, nullptr);
        if (!insert_) Broken("the store has its table");
    }
    void Begin() { sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr); }
    void Commit() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }
    void Insert(const std::string& key, const std::string& type, Reader& in) {
        sqlite3_bind_text(insert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert_, 2, type.data(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
        switch (in.Byte() % 5) {
        case 0:
            sqlite3_bind_int64(insert_, 3, static_cast<sqlite3_int64>(in.Word()));
            break;
        case 1: {
            const std::uint64_t bits = in.Word();
            double real;
            std::memcpy(&real, &bits, sizeof real);
            sqlite3_bind_double(insert_, 3, real);
            break;
        }
        case 2: {
            const std::string text = in.Bytes();
            sqlite3_bind_text(insert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            const std::string blob = in.Bytes();
            sqlite3_bind_blob(insert_, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            sqlite3_bind_null(insert_, 3);
        }
        sqlite3_step(insert_);
        sqlite3_reset(insert_);
        sqlite3_clear_bindings(insert_);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

struct Run {
    engine::Engine engine;
    std::filesystem::path dir;
    RawStore* save = nullptr;
    RawStore* settings = nullptr;
    bool cityLoaded = false;
};

Prefab<PassengerBehaviour> PassengerTemplate() {
    return Prefab<PassengerBehaviour>("Passenger", [] {
        return engine::SceneObject::Create("Passenger")->AddComponent<PassengerBehaviour>();
    });
}

// The drive as the city loader finds it: the bus kinematic and dark, the
// wallet, the passengers' registry, and the city with its start point.
void BuildDrive(Run& run) {
    engine::SceneObject::Create("MapManager")->AddComponent<MapManager>()->startMap = "BDG";
    engine::SceneObject::Create("AIManager")
        ->AddComponent<AIManager>()
        ->passengers.push_back(PassengerTemplate());
    engine::SceneObject::Create("Wallet")->AddComponent<MoneyManager>();

    engine::SceneObject* root = engine::SceneObject::Create("Bus");
    root->SetTag("Player");
    root->AddComponent<engine::VehicleController>()->SetEnabled(false);
    engine::SceneObject* interior = engine::SceneObject::Create("Interior", root);
    auto* chairs = interior->AddComponent<IntereriorChair>();
    for (int i = 0; i < SEATS; ++i)
        chairs->chairs.emplace_back(engine::SceneObject::Create("Seat" + std::to_string(i), interior));
    engine::SceneObject* rig = engine::SceneObject::Create("CameraRig");
    rig->SetActive(false);
    auto* body = root->AddComponent<engine::RigidBody>();
    body->SetKinematic(true);
    auto* bus = root->AddComponent<BusElementAssistant>();
    bus->rb = body;
    bus->cam = rig->AddComponent<engine::VehicleCamera>();
    bus->bonusDistance = 20;

    engine::SceneObject* city = engine::SceneObject::Create("City");
    if (run.cityLoaded) city->AddComponent<MapBounds>()->SetGround({-1000.f, -1000.f}, {1000.f, 1000.f});
    engine::SceneObject* start = engine::SceneObject::Create("Start", city);
    start->GetTransform().SetPosition(START);
    start->AddComponent<SpawnPoint>()->location = "BDG";
}

Run& TheRun() {
    static Run* run = [] {
        engine::Log::SetConsoleEnabled(false);
        auto* made = new Run();
        made->dir =
            std::filesystem::temp_directory_path() / ("lintas-fuzz-save-" + std::to_string(::getpid()));
        std::filesystem::remove_all(made->dir);
        engine::Paths::SetDataDir(made->dir);
        engine::SaveStore::Open(made->dir / "save.db");
        engine::StoredSettings::Open(made->dir / "settings.db");
        made->save = new RawStore(made->dir / "save.db");
        made->settings = new RawStore(made->dir / "settings.db");
        made->engine.Scenes().Register("Drive", [made](engine::SceneBuild& build) {
            build.Step([made](engine::Scene&) { BuildDrive(*made); });
        });
        std::atexit([] {
            engine::SaveStore::Close();
            engine::StoredSettings::Close();
            std::error_code error;
            std::filesystem::remove_all(TheRun().dir, error);
        });
        return made;
    }();
    return *run;
}

void ReadEveryAccessor() {
    using E = EasySaveManager;
    const float fuel = E::Fuel();
    Expect(std::isfinite(fuel) && std::fabs(fuel) <= E::FUEL_LIMIT,
           "the stored fuel is a level a tank holds");
    if (E::HasLastPosition()) {
        Expect(Finite(E::LastPosition()), "a resumable position is a number");
        Expect(!MapBounds::AnyLoaded() || MapBounds::OnAnyMap(E::LastPosition()),
               "a resumable position is on the map");
    }
    (void)E::LastRotation();
    (void)E::LastMap();
    (void)E::Start_Location();
    const int ids[] = {E::Livery(),   E::Velg(),         E::Klakson(),    E::BimbaroA(),
                       E::BimbaroB(), E::FRONT_BUMPER(), E::REAR_BUMPER()};
    for (const int id : ids)
        (void)E::IsUnlocked(E::UNLOCKED_LIVERY, id);
    const int strobo = E::USED_STROBO();
    Expect(strobo == -1 || E::IsStroboUnlocked(strobo), "the strobe in use is owned");
    (void)E::IsSDD();
    (void)E::SDD_Unlocked();
    (void)E::SHD_Upgraded();
    Expect(E::SteerInput() >= 0 && E::SteerInput() <= 2, "the steering method is one of three");
    Expect(E::Quality() >= 0 && E::Quality() <= 2, "the quality is one of three");
    (void)E::ReverseControl();
    (void)E::Mute();
    (void)E::Spion();
    (void)E::Notification();
    (void)E::PlayerName();
    (void)E::Income();
    (void)E::Distance();
    (void)E::Passenger();
    Expect(E::PlayTime().count() >= 0, "play time is never negative");
    (void)E::MoneySpent();
    (void)E::StartCity();
    (void)E::DendaTilang();
    (void)E::BiayaToll();
    (void)MoneyManager::Money();
}

// The drive's start on what the store holds, and the writers that add to
// stored numbers.
void StartTheDrive(Run& run) {
    run.engine.Scenes().Load("Drive");
    run.engine.RunFrames(1, 0.02f);
    if (EasySaveManager::HasLastPosition()) BusElementAssistant::ContinueLastSession();
    run.engine.RunFrames(1, 0.02f);

    BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
    if (!bus) Broken("the bus is there");
    const engine::Vector3 at = bus->Owner().GetTransform().Position();
    Expect(Finite(at), "the bus stands somewhere");
    Expect(!run.cityLoaded || MapBounds::OnAnyMap(at), "the bus stands on the map");
    Expect(std::isfinite(bus->fuel) && bus->fuel <= EasySaveManager::FUEL_LIMIT, "the tank holds a level");
    Expect(std::isfinite(bus->totalDistance) && bus->totalDistance >= 0.f,
           "the trip's distance is a distance");
    Expect(BusElementAssistant::TotalPassenger() <= SEATS, "no more passengers than seats");
    Expect(BusElementAssistant::PassengerBonus() >= 0 && BusElementAssistant::DistanceBonus() >= 0 &&
               BusElementAssistant::BimbaroBonus() >= 0,
           "no bonus is negative");

    MoneyManager* wallet = MoneyManager::_Instance.Get();
    if (!wallet) Broken("the wallet is there");
    Expect(wallet->money >= 0 && wallet->money <= MoneyManager::MAX_MONEY, "the balance is within its cap");
    // The cloud restore's way in, handed a stored number.
    MoneyManager::SetMoney(EasySaveManager::Income());
    Expect(wallet->money >= 0 && wallet->money <= MoneyManager::MAX_MONEY, "a set balance is within its cap");
    MoneyManager::UseMoney(EasySaveManager::Passenger());
    MoneyManager::GetMoney(EasySaveManager::Livery());
    Expect(wallet->money >= 0 && wallet->money <= MoneyManager::MAX_MONEY,
           "the balance stays within its cap");

    // Leaving the drive adds the play time and stores the counters.
    run.engine.Scenes().UnloadAll();
    Expect(std::fabs(EasySaveManager::Fuel()) <= EasySaveManager::FUEL_LIMIT,
           "the stored tank still holds a level");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Run& run = TheRun();
    engine::SaveStore::DeleteAll();
    engine::StoredSettings::DeleteAll();
    Reader in(data, size);
    run.cityLoaded = in.Byte() & 1;

    static const char* const TYPES[] = {"int", "float", "bool", "text", "vector3", "rotation", "matrix", ""};
    run.save->Begin();
    run.settings->Begin();
    while (!in.Done()) {
        const std::uint8_t selector = in.Byte();
        const std::string key = selector < 0xF0 ? Keys()[selector % Keys().size()] : in.Bytes();
        const std::uint8_t type = in.Byte();
        (type & 0x80 ? run.settings : run.save)->Insert(key, TYPES[type & 7], in);
    }
    run.save->Commit();
    run.settings->Commit();

    ReadEveryAccessor();
    StartTheDrive(run);
    return 0;
}
