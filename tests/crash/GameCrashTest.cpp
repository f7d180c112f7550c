// The whole game killed at random moments: while it loads and drives a
// trip, while it buys in the garage, and while it restores the garage and
// the coins from a cloud record. Each round starts the game afresh on what
// the last kill left, as a player does after a crash.
//
// At the kill the game is first stopped where it stands, and what its save
// holds then is read from outside: that is everything it had committed.
// After every kill:
// - the save opens without a word in the log and nothing is moved aside;
// - it holds exactly what had been committed, no more and no less, so the
//   balance is the last committed one: what the look read, or that and the
//   one commit the game was finishing (in the WAL, not yet published to
//   readers), which the next start folds in;
// - a purchase is whole or absent: the items bought since the last round
//   are the next locked ones in order, and the coins and the lifetime
//   spending moved by their price exactly;
// - a restore is whole or absent: the record's coins and unlocks are all
//   there, or none of them;
// - the next drive is placed where the last checkpoint left the bus, or at
//   the start point when no drive is saved.
//
// CI kills the game 40 times; a thousand kills is the test labelled
// "crash-1000" (ctest --preset long -L crash-1000), or by hand
//   LINTAS_GAME_CRASH_KILLS=1000 ./build/debug/tests/crash/test_crash

#include "content/demos/DemoDrive.h"
#include "content/scenes/DriveScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/KeyValueFile.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/GameData.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/LobbyBusManager.h"
#include "game/Manager/MoneyManager.h"
#include "game/Manager/UIManager.h"
#include "tests/scenarios/DriveStart.h"
#include "tests/testkit/KilledWriter.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, engine::StoredValue>;

constexpr int PRICE = 7;
constexpr float FRAME = 1.f / 60.f;

int Kills() {
    if (const char* kills = std::getenv("LINTAS_GAME_CRASH_KILLS")) return std::max(3, std::atoi(kills));
    return 40;
}

enum class eRound { Trip, Purchases, Restores };
constexpr std::array<const char*, 3> ROUND_NAMES = {"trip", "purchases", "restores"};

// What the first report of a round says: the game is up. A trip round
// reports again once the bus is placed.
constexpr std::int32_t STARTED = 0;
constexpr std::int32_t RESUMED_AT_CHECKPOINT = 1;
constexpr std::int32_t PLACED_AT_START = 2;
constexpr std::int32_t PLACED_ELSEWHERE = 3;

// Two cloud records the restores alternate between, with the same lists, so
// that whichever landed last decides every key they write.
GameData Record(int which) {
    GameData data;
    data.player_money = which == 0 ? 400000000 : 300000000;
    for (int i = 0; i < 8; ++i) {
        data.player_liveries.push_back(i == 0 || (which == 0 ? i < 3 : i % 2 == 0) ? 1 : 0);
        data.player_velg.push_back(i < 1 + which ? 1 : 0);
        data.player_klakson.push_back(i == 0 ? 1 : which);
        data.player_bimbaro.push_back(i < 2 ? 1 : 0);
        data.player_strobe.push_back(which == 0 && i == 3 ? 1 : 0);
    }
    data.player_bumper_depan = {which, 1 - which};
    data.player_bumper_belakang = {1 - which, which};
    data.player_upgrade_shd = which;
    data.player_buy_sdd = 1 - which;
    return data;
}

Entries Read(std::vector<engine::StoredEntry> all) {
    Entries entries;
    for (auto& entry : all)
        if (entry.value) entries.emplace(std::move(entry.key), std::move(*entry.value));
    return entries;
}

std::int32_t IntOf(const Entries& e, const std::string& key, std::int32_t fallback) {
    auto it = e.find(key);
    if (it == e.end() || !std::holds_alternative<std::int32_t>(it->second)) return fallback;
    return std::get<std::int32_t>(it->second);
}

std::set<int> LiveriesOwned(const Entries& e) {
    std::set<int> owned;
    const std::string prefix(EasySaveManager::UNLOCKED_LIVERY);
    for (const auto& [key, value] : e)
        if (key.starts_with(prefix) && std::holds_alternative<bool>(value) && std::get<bool>(value))
            owned.insert(std::atoi(key.c_str() + prefix.size()));
    return owned;
}

// The keys a restore writes, as `record` writes them.
Entries RestoreKeys(const GameData& record) {
    Entries keys;
    for (const SaveWrite& write : record.UnlockWrites())
        keys[write.key] = write.value;
    return keys;
}

bool Holds(const Entries& e, const Entries& keys) {
    for (const auto& [key, value] : keys) {
        auto it = e.find(key);
        // An unlock written false may as well be absent: both read as locked.
        const bool locked = std::holds_alternative<bool>(value) && !std::get<bool>(value);
        if (it == e.end() ? !locked : !(it->second == value)) return false;
    }
    return true;
}

// ---- The game, in the child -------------------------------------------------

void Quiet(const fs::path& dataDir) {
    engine::Log::SetConsoleEnabled(false);
    engine::Paths::SetDataDir(dataDir);
    engine::SaveStore::Close();
    engine::StoredSettings::Close();
    EasySaveManager::SetKeyClasses();
}

// Starts the drive as the game does after a crash, reports where the bus
// was placed against where the save said it would be, then drives trip
// after trip, closing each result and driving on from there.
[[noreturn]] void Drive(const fs::path& dataDir, int reportFd) {
    Quiet(dataDir);
    testkit::Report(reportFd, STARTED);
    const bool saved = engine::SaveStore::Exists(EasySaveManager::LAST_POS);
    const engine::Vector3 checkpoint = EasySaveManager::LastPosition();
    auto engine = scenario::StartAutopilotDrive();
    bool placed = false;
    for (;;) {
        engine->Frame(FRAME);
        if (!placed) {
            const engine::VehicleController* bus = BusElementAssistant::Vehicle();
            const auto* body = bus ? bus->Owner().GetComponent<engine::RigidBody>() : nullptr;
            if (!body || body->IsKinematic()) continue;
            placed = true;
            const engine::Vector3 at = bus->GetTransform().Position();
            const bool there = std::hypot(at.x - checkpoint.x, at.z - checkpoint.z) < 1.f;
            testkit::Report(reportFd, !saved  ? PLACED_AT_START
                                      : there ? RESUMED_AT_CHECKPOINT
                                              : PLACED_ELSEWHERE);
        }
        const auto* demo = engine->Scenes().FindObjectOfType<content::DemoDrive>();
        UIManager* hud = UIManager::Instance.Get();
        if (demo && demo->Arrived() && hud && hud->resultGO && hud->resultGO->ActiveInHierarchy()) {
            hud->CloseResult();
            engine->Scenes().Load(content::DriveScenes::ESSENTIAL);
            placed = true; // a new trip's placement is not a resume
        }
    }
}

// The lobby's wallet, as the garage has it.
std::unique_ptr<engine::Engine> Lobby() {
    auto engine = std::make_unique<engine::Engine>();
    engine->Scenes().Register("Lobby", [](engine::SceneBuild&) {});
    engine->Scenes().Load("Lobby");
    engine::SceneObject::Create("Wallet")->AddComponent<MoneyManager>();
    return engine;
}

// Buys livery after livery, the next locked one each time.
[[noreturn]] void Buy(const fs::path& dataDir, int reportFd) {
    Quiet(dataDir);
    auto engine = Lobby();
    testkit::Report(reportFd, STARTED);
    for (int id = 1;; ++id) {
        if (EasySaveManager::IsLiveryUnlocked(id)) continue;
        if (!LobbyBusManager::Purchase(PRICE, EasySaveManager::UNLOCKED_LIVERY, id)) {
            std::fprintf(stderr, "game crash test: the purchase of livery %d failed\n", id);
            _exit(3);
        }
        engine->Frame(FRAME);
    }
}

// Restores one record after the other, as the cloud page applies a reply.
[[noreturn]] void Restore(const fs::path& dataDir, int reportFd) {
    Quiet(dataDir);
    engine::Log::SetConsoleEnabled(true); // a restore that fails logs why; nothing else logs here
    auto engine = Lobby();
    const std::array<std::string, 2> replies = {Record(0).ToJson(), Record(1).ToJson()};
    testkit::Report(reportFd, STARTED);
    for (int i = 0;; ++i) {
        const GameDataRead read = GameData::FromJson(replies[i % 2]);
        if (!read.data || !read.data->Apply()) {
            std::fprintf(stderr, "game crash test: restore %d was not applied (%s)\n", i,
                         read.problem.c_str());
            _exit(3);
        }
        engine->Frame(FRAME);
    }
}

// ---- The test ---------------------------------------------------------------

TEST(GameCrash, EveryRestartFindsWhatWasCommittedWholeAndResumesTheDrive) {
    const fs::path dataDir = testkit::FreshDir("game-crash");
    const fs::path file = dataDir / engine::SaveStore::FILE_NAME;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    engine::SaveStore::Close();
    engine::StoredSettings::Close();
    engine::Paths::SetDataDir(dataDir);
    {
        // A player with coins to spend and the high quality's full traffic.
        engine::SaveStore::SaveInt(MoneyManager::MONEY_KEY, 500000000);
        engine::SaveStore::SaveInt(EasySaveManager::QUALITY, 2);
        engine::SaveStore::Close();
    }
    const std::array<Entries, 2> restores = {RestoreKeys(Record(0)), RestoreKeys(Record(1))};

    const int kills = Kills();
    std::array<int, 3> killsOf{};
    std::map<std::int32_t, int> placements;
    int checkpointsMoved = 0, bought = 0, restoresLanded = 0, unread = 0, finishing = 0;
    std::set<std::int32_t> balances;
    Entries before;
    {
        engine::SaveStore::Open(file);
        before = Read(engine::SaveStore::Entries());
        engine::SaveStore::Close();
    }
    for (int kill = 0; kill < kills; ++kill) {
        // A trip round first, so that the drive's kills come early; then by chance.
        const auto round = kill == 0 ? eRound::Trip : static_cast<eRound>(random() % 3);
        SCOPED_TRACE("kill " + std::to_string(kill) + " during " + ROUND_NAMES[static_cast<int>(round)]);
        // A trip round is killed anywhere from the loading to well into the
        // drive; the garage's loops go round in milliseconds.
        const int maxDelayMs = round == eRound::Trip ? 12000 : 40;
        const auto delay =
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelayMs * 1000)(random));
        std::optional<Entries> committed;
        const testkit::KilledWriter run = testkit::RunAndKill(
            [&](int reportFd) {
                switch (round) {
                case eRound::Trip:
                    Drive(dataDir, reportFd);
                case eRound::Purchases:
                    Buy(dataDir, reportFd);
                case eRound::Restores:
                    Restore(dataDir, reportFd);
                }
            },
            delay,
            [&] {
                engine::LogCapture quiet;
                engine::KeyValueFile look(file, "save store", engine::KeyValueFile::eMode::ReadOnly);
                if (look.IsOpen()) committed = Read(look.All());
            });
        ASSERT_TRUE(run.reported) << "the game died before it started (status " << run.status << ")";
        ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL)
            << "the game stopped by itself (status " << run.status << ")";
        ++killsOf[static_cast<int>(round)];
        if (round == eRound::Trip && run.last != STARTED) ++placements[run.last];
        EXPECT_NE(run.last, PLACED_ELSEWHERE) << "the drive was not placed at its last checkpoint";

        engine::LogCapture log;
        engine::SaveStore::Open(file);
        const Entries after = Read(engine::SaveStore::Entries());
        engine::SaveStore::Close();
        for (const auto& line : log.Lines())
            ADD_FAILURE() << "reopening the save logged: " << line.text;
        if (!committed) {
            ++unread; // the look met the stopped game's lock: the other checks still hold
        } else if (after != *committed) {
            // The kill came while a commit was being finished: written to the
            // WAL but not yet published to readers. The next start folds it
            // in, so it counts as committed; it must be one action of the
            // round's, whole (the checks below).
            ++finishing;
            std::set<std::string> changed;
            for (const auto& [key, value] : after)
                if (!committed->contains(key) || !(committed->at(key) == value)) changed.insert(key);
            for (const auto& [key, value] : *committed)
                if (!after.contains(key)) changed.insert(key);
            for (const std::string& key : changed) {
                const bool purchase = key == MoneyManager::MONEY_KEY || key == EasySaveManager::MONEYSPENT ||
                                      key.starts_with(EasySaveManager::UNLOCKED_LIVERY);
                if (round == eRound::Purchases) {
                    EXPECT_TRUE(purchase) << key << " changed after the look, in a round of purchases";
                } else if (round == eRound::Restores) {
                    EXPECT_TRUE(restores[0].contains(key))
                        << key << " changed after the look, in a round of restores";
                }
            }
            if (round == eRound::Purchases) {
                EXPECT_EQ(LiveriesOwned(after).size(), LiveriesOwned(*committed).size() + 1)
                    << "more than the one purchase in flight landed after the look";
            }
        } // the look met the stopped game's lock: the other checks still hold

        const std::int32_t moneyBefore = IntOf(before, MoneyManager::MONEY_KEY, -1);
        const std::int32_t money = IntOf(after, MoneyManager::MONEY_KEY, -1);
        balances.insert(money);
        const std::set<int> ownedBefore = LiveriesOwned(before), owned = LiveriesOwned(after);
        switch (round) {
        case eRound::Purchases: {
            // The items bought are the next locked ones, each paid for.
            int next = 1, count = 0;
            std::set<int> expected = ownedBefore;
            while (expected.size() < owned.size()) {
                while (expected.contains(next))
                    ++next;
                expected.insert(next);
                ++count;
            }
            EXPECT_EQ(owned, expected) << "the liveries owned are not the ones bought in order";
            EXPECT_EQ(money, moneyBefore - PRICE * count) << count << " bought";
            EXPECT_EQ(IntOf(after, EasySaveManager::MONEYSPENT, 0) -
                          IntOf(before, EasySaveManager::MONEYSPENT, 0),
                      PRICE * count)
                << "the lifetime spending moved by other than the price of what was bought";
            bought += count;
            break;
        }
        case eRound::Restores:
            // All of one record, or the save as the round found it.
            if (Holds(after, restores[0]) || Holds(after, restores[1]))
                ++restoresLanded;
            else
                EXPECT_TRUE(after == before) << "the save holds part of a restore";
            break;
        case eRound::Trip: {
            EXPECT_EQ(owned, ownedBefore) << "a drive changed the garage";
            const auto was = before.find(EasySaveManager::LAST_POS);
            const auto is = after.find(EasySaveManager::LAST_POS);
            if (is != after.end() && (was == before.end() || !(was->second == is->second)))
                ++checkpointsMoved;
            break;
        }
        }
        if (HasFailure()) return;
        before = after;
    }
    std::printf("game crash test: %d kills (%d during trips, %d during purchases, %d during restores); "
                "drives placed: %d resumed at their checkpoint, %d at the start point; the checkpoint moved "
                "%d times, %d liveries bought, a record whole after %d rounds of restores, %d distinct "
                "balances; %d kills came as a "
                "commit was being finished; the save could not be looked at while stopped %d times\n",
                kills, killsOf[0], killsOf[1], killsOf[2], placements[RESUMED_AT_CHECKPOINT],
                placements[PLACED_AT_START], checkpointsMoved, bought, restoresLanded,
                static_cast<int>(balances.size()), finishing, unread);
    RecordProperty("kills", kills);
}

} // namespace
