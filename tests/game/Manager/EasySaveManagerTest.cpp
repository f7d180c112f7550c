/*
 * Checks the saved game's accessors against the real stores on disk: which key and type each value
 * lands on, what is read when a key is absent, damaged or out of range, and which writes belong in
 * one transaction. Values go in through the setters, or straight into the store where a test needs
 * something a setter would not write, and come back through the getters. The fixture gives each
 * test an empty directory and closes both stores around it, since they reopen lazily and would
 * otherwise carry on with the previous test's files. A restart of the game is imitated by closing
 * them in the middle of a test.
 */
#include "game/Manager/EasySaveManager.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "tests/game/Manager/StoredRow.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>

using engine::SaveStore;
using engine::StoredSettings;
using namespace std::chrono_literals;

namespace {

// Each case gets its own data directory; both stores open there lazily, as
// they do in the game.
class EasySaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory is named after the running test, so two tests of this fixture do not share
        // files.
        dir = testkit::FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        engine::Paths::SetDataDir(dir);
        // Closing comes after the directory is set: whatever was still open is let go, and the
        // next access opens in the new place.
        SaveStore::Close();
        StoredSettings::Close();
    }
    void TearDown() override {
        SaveStore::Close();
        StoredSettings::Close();
    }
    // Closing both stores forces the next access to read from disk, so a value that survives this
    // was really written and not just held in memory.
    static void Restart() {
        SaveStore::Close();
        StoredSettings::Close();
    }
    // The fallback of -1 tells an absent counter from one stored as 0.
    static std::int32_t Counter(const char* key) { return SaveStore::LoadInt(key, -1); }

    std::filesystem::path dir;
    engine::LogCapture log;
};

// The full set of values a player without a save sees, shared by the tests for an empty directory
// and for a damaged file. Choices where nothing is fitted read as -1, because 0 is a valid item
// number.
void ExpectFreshInstall() {
    EXPECT_EQ(EasySaveManager::Fuel(), 100.f);
    EXPECT_EQ(EasySaveManager::LastPosition(), engine::Vector3(0.f));
    EXPECT_EQ(EasySaveManager::LastRotation(), engine::Quaternion(1.f, 0.f, 0.f, 0.f));
    EXPECT_FALSE(EasySaveManager::HasLastPosition());
    EXPECT_EQ(EasySaveManager::LastMap(), "Bandung");
    EXPECT_EQ(EasySaveManager::Start_Location(), "");
    EXPECT_EQ(EasySaveManager::Livery(), 0);
    EXPECT_EQ(EasySaveManager::Velg(), 0);
    EXPECT_EQ(EasySaveManager::Klakson(), 0);
    EXPECT_EQ(EasySaveManager::BimbaroA(), 0);
    EXPECT_EQ(EasySaveManager::BimbaroB(), 1);
    EXPECT_EQ(EasySaveManager::USED_STROBO(), -1);
    EXPECT_EQ(EasySaveManager::FRONT_BUMPER(), -1);
    EXPECT_EQ(EasySaveManager::REAR_BUMPER(), -1);
    EXPECT_FALSE(EasySaveManager::IsSDD());
    EXPECT_FALSE(EasySaveManager::SDD_Unlocked());
    EXPECT_FALSE(EasySaveManager::SHD_Upgraded());
    EXPECT_FALSE(EasySaveManager::IsLiveryUnlocked(0));
    EXPECT_EQ(EasySaveManager::SteerInput(), 0);
    EXPECT_TRUE(EasySaveManager::ReverseControl());
    EXPECT_EQ(EasySaveManager::Quality(), 1);
    EXPECT_FALSE(EasySaveManager::Mute());
    EXPECT_FALSE(EasySaveManager::Spion());
    EXPECT_TRUE(EasySaveManager::Notification());
    EXPECT_EQ(EasySaveManager::PlayerName(), "- Driver Name -");
    EXPECT_EQ(EasySaveManager::Income(), 0);
    EXPECT_EQ(EasySaveManager::Distance(), 0.f);
    EXPECT_EQ(EasySaveManager::Passenger(), 0);
    EXPECT_EQ(EasySaveManager::PlayTime(), 0s);
    EXPECT_EQ(EasySaveManager::MoneySpent(), 0);
    // Money is read straight from the store here, so 10000 comes from the fallback passed in and
    // the check shows only that no other amount is stored.
    EXPECT_EQ(SaveStore::LoadInt(EasySaveManager::MONEY, 10000), 10000);
    EXPECT_EQ(EasySaveManager::StartCity(), "Jakarta");
    EXPECT_EQ(EasySaveManager::DendaTilang(), 1000);
    EXPECT_EQ(EasySaveManager::BiayaToll(), 500);
}

TEST_F(EasySaveManagerTest, AFreshInstallReadsEveryDefaultAndReadingWritesNothing) {
    ExpectFreshInstall();
    // The getters have just run, so an entry here would mean that one of them had saved its
    // default while reading.
    EXPECT_TRUE(SaveStore::Entries().empty());
    EXPECT_TRUE(StoredSettings::Entries().empty());
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, engine::eLogLevel::Error) << line.text;
}

TEST_F(EasySaveManagerTest, AGarbageSaveFileStartsTheGameAsAFreshInstall) {
    EasySaveManager::SetPlayerName("Budi");
    // The store must be closed before its file is overwritten, so the garbage is what the next
    // open finds. The name saved before would show up if any of the old content survived.
    Restart();
    std::ofstream(dir / "save.db", std::ios::trunc) << std::string(5000, 'Z');
    ExpectFreshInstall();
    EXPECT_TRUE(log.Contains("was damaged"));
    bool kept = false;
    // The damaged file is set aside under a new name that starts this way, so its content is not
    // lost when a fresh one takes its place.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        kept |= entry.path().filename().string().starts_with("save.db.damaged-");
    EXPECT_TRUE(kept);
}

// The keys and their types are what old saves and the cloud restore hold,
// so every setter must land on its key with its type.
TEST_F(EasySaveManagerTest, EverySetterStoresItsOwnKeyWithItsType) {
    using T = engine::eStoredType;
    struct Case {
        const char* key;
        T type;
        std::function<void()> set;
    };
    // Each key appears once, and rows are not cleared between cases. The entry count must
    // therefore grow by exactly one per setter, which a repeated key would break.
    const Case cases[] = {
        {"lastposition", T::Vector3,
         [] {
             EasySaveManager::SetLastPosition({1, 2, 3});
         }},
        {"lastrotation", T::Rotation,
         [] { EasySaveManager::SetLastRotation(engine::Math::Euler(0, 90, 0)); }},
        {"lastfuel", T::Float, [] { EasySaveManager::SetFuel(40.5f); }},
        {"lastmap", T::Text, [] { EasySaveManager::SetLastMap("Jakarta"); }},
        {"startsession", T::Text, [] { EasySaveManager::SetStart_Location("Bandung"); }},
        {"buslivery", T::Int, [] { EasySaveManager::SetLivery(2); }},
        {"velg", T::Int, [] { EasySaveManager::SetVelg(3); }},
        {"klakson", T::Int, [] { EasySaveManager::SetKlakson(1); }},
        {"bimbaroA", T::Int, [] { EasySaveManager::SetBimbaroA(4); }},
        {"bimbaroB", T::Int, [] { EasySaveManager::SetBimbaroB(5); }},
        {"strobo", T::Int, [] { EasySaveManager::SetUSED_STROBO(2); }},
        {"fBumper", T::Int, [] { EasySaveManager::SetFRONT_BUMPER(0); }},
        {"rBumper", T::Int, [] { EasySaveManager::SetREAR_BUMPER(1); }},
        {"sdd", T::Bool, [] { EasySaveManager::SetIsSDD(true); }},
        {"sddunlocked", T::Bool, [] { EasySaveManager::SetSDD_Unlocked(true); }},
        {"shdupgraded", T::Bool, [] { EasySaveManager::SetSHD_Upgraded(true); }},
        {"steer", T::Int, [] { EasySaveManager::SetSteerInput(2); }},
        {"reverse", T::Bool, [] { EasySaveManager::SetReverseControl(false); }},
        {"quality", T::Int, [] { EasySaveManager::SetQuality(2); }},
        {"mute", T::Bool, [] { EasySaveManager::SetMute(true); }},
        {"spion", T::Bool, [] { EasySaveManager::SetSpion(true); }},
        {"notification", T::Bool, [] { EasySaveManager::SetNotification(false); }},
        {"playername", T::Text, [] { EasySaveManager::SetPlayerName("Budi"); }},
        {"income", T::Int, [] { EasySaveManager::SetIncome(1200); }},
        {"distance", T::Float, [] { EasySaveManager::SetDistance(12.5f); }},
        {"passenger", T::Int, [] { EasySaveManager::SetPassenger(9); }},
        {"moneyspent", T::Int, [] { EasySaveManager::AddMoneySpent(300); }},
    };
    for (const Case& c : cases) {
        const std::size_t before = SaveStore::Entries().size();
        c.set();
        const auto value = SaveStore::Load(c.key);
        // An assertion and not an expectation, because the next line dereferences the value.
        ASSERT_TRUE(value.has_value()) << c.key;
        EXPECT_EQ(engine::TypeOf(*value), c.type) << c.key;
        EXPECT_EQ(SaveStore::Entries().size(), before + 1) << c.key << " wrote another key too";
    }
    // This setting lives in the other store, so it cannot be a row of the table above; the test
    // also makes sure it does not leak into the save.
    EasySaveManager::SetStartCity("Bandung");
    EXPECT_EQ(StoredSettings::GetString("StartCity"), "Bandung");
    EXPECT_FALSE(SaveStore::Exists("StartCity"));

    // And each getter reads its key back after a restart.
    Restart();
    // These values differ from the fresh defaults, so a getter that missed its key would be
    // noticed. The front bumper, for example, is stored as 0 where an absent key gives -1.
    EXPECT_EQ(EasySaveManager::LastPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(EasySaveManager::Fuel(), 40.5f);
    EXPECT_EQ(EasySaveManager::LastMap(), "Jakarta");
    EXPECT_EQ(EasySaveManager::Start_Location(), "Bandung");
    EXPECT_EQ(EasySaveManager::Livery(), 2);
    EXPECT_EQ(EasySaveManager::BimbaroB(), 5);
    EXPECT_EQ(EasySaveManager::FRONT_BUMPER(), 0);
    EXPECT_TRUE(EasySaveManager::IsSDD());
    EXPECT_FALSE(EasySaveManager::ReverseControl());
    EXPECT_EQ(EasySaveManager::Quality(), 2);
    EXPECT_FALSE(EasySaveManager::Notification());
    EXPECT_EQ(EasySaveManager::PlayerName(), "Budi");
    EXPECT_EQ(EasySaveManager::Distance(), 12.5f);
    EXPECT_EQ(EasySaveManager::StartCity(), "Bandung");
}

TEST_F(EasySaveManagerTest, UnlockKeysArePrefixPlusDecimalIdForEveryKind) {
    struct Kind {
        const char* prefix;
        std::function<bool(int)> is;
        std::function<void(int, bool)> set;
    };
    // The prefix is paired with its getter and setter, so a pair wired to another kind's prefix
    // fails under that prefix's trace.
    const Kind kinds[] = {
        {"livery-", EasySaveManager::IsLiveryUnlocked, EasySaveManager::SetLiveryUnlocked},
        {"velg-", EasySaveManager::IsVelgUnlocked, EasySaveManager::SetVelgUnlocked},
        {"klakson-", EasySaveManager::IsKlaksonUnlocked, EasySaveManager::SetKlaksonUnlocked},
        {"bimbaro-", EasySaveManager::IsBimbaroUnlocked, EasySaveManager::SetBimbaroUnlocked},
        {"strobo-", EasySaveManager::IsStroboUnlocked, EasySaveManager::SetStroboUnlocked},
        {"fBumper-", EasySaveManager::IsFBumperUnlocked, EasySaveManager::SetFBumperUnlocked},
        {"rBumper-", EasySaveManager::IsRBumperUnlocked, EasySaveManager::SetRBumperUnlocked},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.prefix);
        const std::string key3 = std::string(kind.prefix) + "3";
        // A key written by another writer (the cloud restore, an old save)
        // is found under exactly this name.
        ASSERT_TRUE(SaveStore::SaveBool(key3, true));
        EXPECT_TRUE(kind.is(3));
        // Only 3 is stored. Asking for 30 and 13 catches a lookup that matches just the beginning
        // or the end of the number.
        EXPECT_FALSE(kind.is(30));
        EXPECT_FALSE(kind.is(13));
        kind.set(12, true);
        // Read through the store and not the getter, so a setter and getter that share the same
        // wrong key cannot hide it.
        EXPECT_TRUE(SaveStore::LoadBool(std::string(kind.prefix) + "12"));
        // The cloud restore also stores false: not owned, though the key exists.
        kind.set(12, false);
        EXPECT_FALSE(kind.is(12));
    }
    // The prefix already ends in a dash and the minus sign is kept, which gives two dashes for -1.
    EXPECT_EQ(EasySaveManager::UnlockKey(EasySaveManager::UNLOCKED_F_BUMPER, -1), "fBumper--1");
}

TEST_F(EasySaveManagerTest, TheChosenStrobeCountsOnlyWhenItsNumberIsOwned) {
    struct Case {
        const char* what;
        std::optional<int> chosen;
        std::vector<std::pair<int, bool>> unlocks;
        int expected;
    };
    // The choice and the ownership are separate keys, and the getter needs both. With 2 chosen,
    // owning 1 and 20 does not help, and the answer falls back to -1 as if nothing were chosen.
    const Case cases[] = {
        {"nothing stored", std::nullopt, {{0, true}}, -1},
        {"chosen, no unlock key", 2, {}, -1},
        {"chosen and owned", 2, {{2, true}}, 2},
        {"chosen, stored as not owned", 2, {{2, false}}, -1},
        {"chosen, another one owned", 2, {{1, true}, {20, true}}, -1},
        {"none chosen", -1, {{0, true}}, -1},
        {"the first one, owned", 0, {{0, true}}, 0},
    };
    for (const Case& c : cases) {
        SaveStore::DeleteAll();
        // An empty optional leaves the key absent, which is a different case from a stored -1 even
        // though both read as -1.
        if (c.chosen) EasySaveManager::SetUSED_STROBO(*c.chosen);
        for (const auto& [id, owned] : c.unlocks)
            EasySaveManager::SetStroboUnlocked(id, owned);
        EXPECT_EQ(EasySaveManager::USED_STROBO(), c.expected) << c.what;
    }
}

TEST_F(EasySaveManagerTest, PlayTimeAddsWithoutCarryAndNormalisesOnReading) {
    EasySaveManager::AddPlayTime(59min + 50s);
    EasySaveManager::AddPlayTime(59min + 50s);
    // Each component is added to its own counter: 59 + 59 is 118 minutes and 50 + 50 is 100
    // seconds, while the hour stays 0.
    EXPECT_EQ(Counter("playtimehour"), 0);
    EXPECT_EQ(Counter("playtimeminute"), 118);
    EXPECT_EQ(Counter("playtimesecond"), 100);
    // Reading logs the raw counters, so earlier lines are cleared to make the count below belong
    // to this one read.
    log.Clear();
    // The carry happens here: 100 s is 1 min 40 s, and 118 + 1 minutes is 1 h 59 min.
    EXPECT_EQ(EasySaveManager::PlayTime(), 1h + 59min + 40s);
    EXPECT_EQ(log.Count("0 118 100"), 1u);

    // Whole days are dropped; only the hour component of the span counts.
    EasySaveManager::AddPlayTime(24h + 2h);
    EXPECT_EQ(Counter("playtimehour"), 2);
    EXPECT_EQ(Counter("playtimeminute"), 118);
    // Parts of a second are dropped too.
    EasySaveManager::AddPlayTime(std::chrono::milliseconds(59999));
    EXPECT_EQ(Counter("playtimesecond"), 159);
}

TEST_F(EasySaveManagerTest, PlayTimeReadsStoredCountersAsOneSpan) {
    struct Case {
        const char* what;
        std::optional<int> hours, minutes, seconds;
        std::chrono::seconds expected;
    };
    // In the first case 130 s carries 2 min into 75, and 77 min is 1 h 17 min. The second counter
    // decides whether anything has been recorded: without it 5 h 30 min reads as zero. Stored
    // hours above 24 are kept in full, unlike days in an added span, and a negative counter counts
    // as 0.
    const Case cases[] = {
        {"overflowing counters", 0, 75, 130, 1h + 17min + 10s},
        {"no second counter: nothing yet", 5, 30, std::nullopt, 0s},
        {"only the second counter", std::nullopt, std::nullopt, 59, 59s},
        {"a day and more", 30, 0, 0, 30h},
        {"a hand-edited negative counter", -3, 10, 0, 10min},
    };
    for (const Case& c : cases) {
        SaveStore::DeleteAll();
        // An empty optional leaves its counter absent, so the cases can tell a missing key from a
        // stored 0.
        if (c.hours) SaveStore::SaveInt("playtimehour", *c.hours);
        if (c.minutes) SaveStore::SaveInt("playtimeminute", *c.minutes);
        if (c.seconds) SaveStore::SaveInt("playtimesecond", *c.seconds);
        EXPECT_EQ(EasySaveManager::PlayTime(), c.expected) << c.what;
    }
}

TEST_F(EasySaveManagerTest, AddingCannotWrapTheCountersOrTheSpending) {
    // A drive that ended before it began (the clock was set back).
    EasySaveManager::AddPlayTime(-(2h));
    // A negative span is ignored as a whole: not even a zero is written, so the counters stay
    // absent.
    EXPECT_FALSE(SaveStore::Exists("playtimehour"));
    EXPECT_EQ(EasySaveManager::PlayTime(), 0s);

    EasySaveManager::AddMoneySpent(300);
    EasySaveManager::AddMoneySpent(300);
    EXPECT_EQ(EasySaveManager::MoneySpent(), 600);

    constexpr int MAX = std::numeric_limits<std::int32_t>::max();
    // Adding 999999999 to a value 100 below the 32-bit limit would overflow, so the sum has to
    // stop at the limit. The same holds below for 59 s added to a counter with room for only 10.
    SaveStore::SaveInt("moneyspent", MAX - 100);
    EasySaveManager::AddMoneySpent(999999999);
    EXPECT_EQ(EasySaveManager::MoneySpent(), MAX);
    SaveStore::SaveInt("playtimesecond", MAX - 10);
    EasySaveManager::AddPlayTime(59s);
    EXPECT_EQ(Counter("playtimesecond"), MAX);
}

TEST_F(EasySaveManagerTest, DeletingTheSnapshotKeepsWhatEachDeleterMustKeep) {
    // Writes the whole set of keys a snapshot can hold, with values that differ from the defaults.
    // It runs before each deleter, because the first one has already removed part of the set.
    auto checkpoint = [] {
        EasySaveManager::SetLastPosition({10, 0, 20});
        EasySaveManager::SetLastRotation(engine::Math::Euler(0, 30, 0));
        SaveStore::SaveFloat(EasySaveManager::LAST_DISTANCE, 3.5f);
        SaveStore::SaveInt(EasySaveManager::LAST_PASSENGER, 6);
        SaveStore::SaveInt(EasySaveManager::LAST_BIMBARO, 4);
        EasySaveManager::SetFuel(42.f);
        EasySaveManager::SetLastMap("Jakarta");
        EasySaveManager::SetStart_Location("Bandung");
    };
    auto present = [] {
        std::vector<std::string> keys;
        for (const auto& entry : SaveStore::Entries())
            keys.push_back(entry.key);
        return keys;
    };

    checkpoint();
    EasySaveManager::DeleteLastSessionFromLobby();
    // The whole list is compared, so a key deleted by mistake fails just as one left behind does.
    // From the lobby the position, rotation, distance and passengers go.
    EXPECT_EQ(present(), (std::vector<std::string>{"lastbimbaro", "lastfuel", "lastmap", "startsession"}));
    EXPECT_FALSE(EasySaveManager::HasLastPosition());

    checkpoint();
    EasySaveManager::DeleteLastSessionAtTripEnd();
    // The trip's end deletes the same four and also the bimbaro and the start location, leaving
    // only the fuel and the map.
    EXPECT_EQ(present(), (std::vector<std::string>{"lastfuel", "lastmap"}));
    EXPECT_EQ(EasySaveManager::Fuel(), 42.f);
    EXPECT_EQ(EasySaveManager::LastMap(), "Jakarta");
}

TEST_F(EasySaveManagerTest, AStoredFuelNoTankCouldHoldReadsAsAFreshInstallsFull100) {
    struct Case {
        const char* what;
        std::optional<std::string> stored; // an SQL literal under "lastfuel"
        float litres;
        bool warned;
    };
    // The limit of 1000 is inclusive, so 1000.5 is the first case to be replaced by 100 with a
    // warning. A slightly negative amount is returned as stored and not raised to 0, but -3e38 is
    // refused like its positive counterpart.
    const Case cases[] = {
        {"nothing stored", std::nullopt, 100.f, false},
        {"half a tank", "32.5", 32.5f, false},
        {"a fresh install's 100 in a 65 litre tank", "100.0", 100.f, false},
        {"empty", "0.0", 0.f, false},
        {"a frame's burn below empty", "-0.25", -0.25f, false},
        {"the most any tank holds", "1000.0", 1000.f, false},
        {"just beyond it", "1000.5", 100.f, true},
        {"a 39-digit number", "3e38", 100.f, true},
        {"far below empty", "-3e38", 100.f, true},
        {"infinite", "1e999", 100.f, false}, // unreadable: the store says so itself
    };
    for (const Case& c : cases) {
        SaveStore::DeleteAll();
        // Without this, a warning from one case would still be found by the next and break its
        // expectation of silence.
        log.Clear();
        // The row is written as raw SQL text beneath the typed setters, which is how a number such
        // as 1e999 can get into the table at all.
        if (c.stored) gametest::StoreRawRow(EasySaveManager::LAST_FUEL, "float", *c.stored);
        EXPECT_EQ(EasySaveManager::Fuel(), c.litres) << c.what;
        EXPECT_EQ(log.Contains("is beyond any tank"), c.warned) << c.what;
    }
}

// Keys written together are one transaction each time: a kill between two
// of them can never leave half.
TEST_F(EasySaveManagerTest, WritesThatBelongTogetherCommitAsOne) {
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"the trip end's deletions", EasySaveManager::DeleteLastSessionAtTripEnd},
        {"the lobby's deletions", EasySaveManager::DeleteLastSessionFromLobby},
        {"a drive's play time", [] { EasySaveManager::AddPlayTime(1h + 2min + 3s); }},
    };
    for (const Case& c : cases) {
        // Gives the two deleters something to remove. Plain integers will do for all the keys,
        // since only the number of commits is looked at and not the values.
        for (const char* key :
             {"lastposition", "lastrotation", "lastdistance", "lastpassenger", "lastbimbaro", "startsession"})
            SaveStore::SaveInt(key, 1);
        // The count is taken after the seeding, whose own saves would otherwise be included.
        const std::uint64_t before = SaveStore::CommitCount();
        c.write();
        EXPECT_EQ(SaveStore::CommitCount(), before + 1) << c.what;
    }
    // No earlier case touches these counters, so they hold exactly the one span that was added.
    EXPECT_EQ(Counter("playtimehour"), 1);
    EXPECT_EQ(Counter("playtimeminute"), 2);
    EXPECT_EQ(Counter("playtimesecond"), 3);
}

// The list of keys the dump prints must say what the accessors do.
TEST_F(EasySaveManagerTest, TheListOfKeysHoldsEachKeysTypeAndTheDefaultItsAccessorReads) {
    using V = engine::StoredValue;
    // Nothing has been stored yet, so the accessors called here return their fallbacks. A default
    // changed in an accessor but not in the list makes the two sides differ.
    const std::pair<const char*, V> defaults[] = {
        {"lastposition", V(engine::Vector3(0.f))},
        {"lastrotation", V(engine::Quaternion(1.f, 0.f, 0.f, 0.f))},
        {"lastfuel", V(EasySaveManager::Fuel())},
        {"lastmap", V(EasySaveManager::LastMap())},
        {"startsession", V(EasySaveManager::Start_Location())},
        {"buslivery", V(EasySaveManager::Livery())},
        {"bimbaroA", V(EasySaveManager::BimbaroA())},
        {"bimbaroB", V(EasySaveManager::BimbaroB())},
        {"strobo", V(EasySaveManager::USED_STROBO())},
        {"fBumper", V(EasySaveManager::FRONT_BUMPER())},
        {"rBumper", V(EasySaveManager::REAR_BUMPER())},
        {"sdd", V(EasySaveManager::IsSDD())},
        {"reverse", V(EasySaveManager::ReverseControl())},
        {"quality", V(EasySaveManager::Quality())},
        {"notification", V(EasySaveManager::Notification())},
        {"playername", V(EasySaveManager::PlayerName())},
        {"distance", V(EasySaveManager::Distance())},
        {"Money", V(10000)},
        {"livery-", V(EasySaveManager::IsLiveryUnlocked(3))},
        {"StartCity", V(EasySaveManager::StartCity())},
        {"DendaTilang", V(EasySaveManager::DendaTilang())},
        {"BiayaToll", V(EasySaveManager::BiayaToll())},
    };
    const auto& keys = EasySaveManager::PersistedKeys();
    for (const auto& [key, value] : defaults) {
        const std::string wanted = key;
        const auto found =
            std::find_if(keys.begin(), keys.end(), [&](const PersistedKey& k) { return k.key == wanted; });
        // The search result is dereferenced below, so a key missing from the list has to end the
        // test here.
        ASSERT_NE(found, keys.end()) << key;
        ASSERT_TRUE(found->fallback.has_value()) << key;
        // The text form is compared first and the type separately, because values of different
        // types can print alike.
        EXPECT_EQ(engine::FormatValue(*found->fallback), engine::FormatValue(value)) << key;
        EXPECT_EQ(found->type, engine::TypeOf(value)) << key;
    }
    // These keys must be listed, but without a fallback, so an invented default fails here.
    for (const char* withoutDefault : {"lastdistance", "lastpassenger", "lastbimbaro", "FreeGift", "START"}) {
        const auto found = std::find_if(keys.begin(), keys.end(),
                                        [&](const PersistedKey& k) { return k.key == withoutDefault; });
        ASSERT_NE(found, keys.end()) << withoutDefault;
        EXPECT_FALSE(found->fallback.has_value()) << withoutDefault;
    }
}

TEST_F(EasySaveManagerTest, SettingsWithAFixedRangeReadOutOfRangeValuesAsTheirDefault) {
    struct Case {
        const char* key;
        int stored;
        std::function<int()> get;
        int expected;
    };
    // Too high and too low both give the default and not the nearest valid value: a quality of 3
    // reads as 1, not 2. The last steer value is the lowest 32-bit integer, written as a
    // subtraction because its digits alone do not fit an int before the minus is applied.
    const Case cases[] = {
        {"quality", 2, EasySaveManager::Quality, 2},
        {"quality", 3, EasySaveManager::Quality, 1},
        {"quality", -1, EasySaveManager::Quality, 1},
        {"steer", 2, EasySaveManager::SteerInput, 2},
        {"steer", 7, EasySaveManager::SteerInput, 0},
        {"steer", -2147483647 - 1, EasySaveManager::SteerInput, 0},
    };
    for (const Case& c : cases) {
        // Each case overwrites the key it reads, so nothing needs to be deleted in between.
        SaveStore::SaveInt(c.key, c.stored);
        EXPECT_EQ(c.get(), c.expected) << c.key << " stored as " << c.stored;
    }
}

TEST_F(EasySaveManagerTest, WhatWasPaidForIsInTheDurableKeyClass) {
    using D = engine::eDurability;
    // Keys that look alike fall into different classes: strobo-1 is an ownership and Full, while
    // strobo is only the current choice and Normal. The same split holds for sddunlocked and sdd,
    // so the class cannot be decided by the first letters alone.
    const std::pair<const char*, D> cases[] = {
        {"Money", D::Full},          {"livery-3", D::Full},     {"velg-0", D::Full},
        {"klakson-2", D::Full},      {"bimbaro-5", D::Full},    {"strobo-1", D::Full},
        {"fBumper-0", D::Full},      {"rBumper-4", D::Full},    {"sddunlocked", D::Full},
        {"shdupgraded", D::Full},    {"strobo", D::Normal},     {"buslivery", D::Normal},
        {"lastposition", D::Normal}, {"moneyspent", D::Normal}, {"sdd", D::Normal},
    };
    // The class is worked out from the key's name, so nothing has to be stored first.
    for (const auto& [key, durability] : cases)
        EXPECT_EQ(SaveStore::DurabilityOf(key), durability) << key;
}

} // namespace
