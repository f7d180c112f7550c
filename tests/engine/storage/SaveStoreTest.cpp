/*
 * Checks that the store gives back exactly what it was given, and a default when a key is absent,
 * of another type or damaged. Most tests work on the store the fixture opened and read its
 * captured log, clearing it before a step whose message matters. Where the store's own word is not
 * enough, a second KeyValueFile or a bare SQLite handle works on the same file; flushes are
 * counted on a separate file. The test of the default file does without the fixture, because it
 * needs a store that is closed and pointed at a new data directory.
 */
#include "engine/core/Paths.h"
#include "engine/storage/KeyValueFile.h"
#include "tests/engine/storage/StoreFixture.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>

using namespace engine;
using storagetest::StoreFixture;

namespace {

struct RoundTrip {
    std::string key;
    StoredValue value;
};

// Keys must differ from one another: all rows are stored together before any is read, so a
// repeated key would overwrite an earlier case and upset the entry count.
std::vector<RoundTrip> RoundTrips() {
    // The C++ type of each value picks the stored type, which is why texts are spelled as
    // std::string. The text with a NUL passes its length, 3, since a string built from the pointer
    // alone would stop after "a".
    return {
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"real", 0.1f},
        {"negative zero", -0.f},
        {"largest real", FLT_MAX},
        {"smallest real", std::numeric_limits<float>::denorm_min()},
        {"true", true},
        {"false", false},
        {"empty text", std::string()},
        {"text", std::string("- Driver Name -")},
        {"unicode text", std::string("Semarang\u2013Jogja \u2615")},
        {"text with a NUL", std::string("a\0b", 3)},
        {"x'); DROP TABLE entries; --", std::string("'); DELETE FROM entries; --")},
        {"long text", std::string(20000, 'k')},
        {"vector", Vector3(1.5f, -2.f, 1e-3f)},
        {"rotation", Math::Euler(10.f, 20.f, 30.f)},
        {"identity", Quaternion(1.f, 0.f, 0.f, 0.f)},
        {"", 42},
        {"\u043a\u043b\u044e\u0447 with spaces", 7},
    };
}

void ExpectSame(const StoredValue& expected, const std::optional<StoredValue>& actual,
                const std::string& key) {
    // An ASSERT in a helper leaves only the helper, so the caller goes on to its next case; here
    // it guards the dereferences below.
    ASSERT_TRUE(actual.has_value()) << key;
    // Text alone cannot tell the types apart: a real 100 is formatted as "100", just as an int
    // would be.
    EXPECT_EQ(TypeOf(*actual), TypeOf(expected)) << key;
    // Formatting tells -0 from 0 where == does not.
    EXPECT_EQ(FormatValue(*actual), FormatValue(expected)) << key;
    EXPECT_TRUE(*actual == expected) << key;
}

TEST_F(StoreFixture, EveryTypeReadsBackExactlyAndSurvivesARestart) {
    for (const RoundTrip& c : RoundTrips())
        ASSERT_TRUE(SaveStore::Save(c.key, c.value)) << c.key;
    for (const RoundTrip& c : RoundTrips())
        ExpectSame(c.value, SaveStore::Load(c.key), c.key);
    // The first pass read through the store that wrote the values; this one shows they are in the
    // file.
    Reopen();
    for (const RoundTrip& c : RoundTrips())
        ExpectSame(c.value, SaveStore::Load(c.key), c.key);
    // Shows that no two keys were folded into one and that the empty key counts as an entry like
    // the others.
    EXPECT_EQ(SaveStore::Entries().size(), RoundTrips().size());
    EXPECT_FALSE(LoggedError());
}

TEST_F(StoreFixture, ALoadAsAnotherTypeGivesTheDefaultAndSaysWhy) {
    // The samples, fallbacks and loads share one index, which is also cast to eStoredType for the
    // names below. A new type needs its place in all three, in the order of that enum. Each
    // fallback differs from the sample beside it, so a default cannot pass for the stored value.
    const std::vector<StoredValue> samples = {
        5, 2.5f, false, std::string("text"), Vector3(1, 2, 3), Math::Euler(0, 90, 0)};
    const std::vector<StoredValue> fallbacks = {
        77, 7.5f, true, std::string("fallback"), Vector3(7, 7, 7), Math::Euler(0, 45, 0)};
    const std::vector<std::function<StoredValue(std::string_view)>> loads = {
        [](std::string_view k) { return StoredValue(SaveStore::LoadInt(k, 77)); },
        [](std::string_view k) { return StoredValue(SaveStore::LoadFloat(k, 7.5f)); },
        [](std::string_view k) { return StoredValue(SaveStore::LoadBool(k, true)); },
        [](std::string_view k) { return StoredValue(SaveStore::LoadString(k, "fallback")); },
        [](std::string_view k) { return StoredValue(SaveStore::LoadVector3(k, Vector3(7, 7, 7))); },
        [](std::string_view k) { return StoredValue(SaveStore::LoadQuaternion(k, Math::Euler(0, 45, 0))); },
    };

    for (std::size_t load = 0; load < loads.size(); ++load) {
        EXPECT_TRUE(loads[load]("absent") == fallbacks[load]) << "absent key, load " << load;
    }
    EXPECT_FALSE(LoggedError()) << "an absent key is no error";

    for (std::size_t stored = 0; stored < samples.size(); ++stored) {
        // The same key is overwritten with another type each time, so a save must replace the type
        // along with the value.
        ASSERT_TRUE(SaveStore::Save("k", samples[stored]));
        for (std::size_t load = 0; load < loads.size(); ++load) {
            log.Clear();
            const StoredValue got = loads[load]("k");
            const auto storedName = std::string(TypeName(static_cast<eStoredType>(stored)));
            const auto loadName = std::string(TypeName(static_cast<eStoredType>(load)));
            SCOPED_TRACE("stored " + storedName + ", loaded as " + loadName);
            if (load == stored) {
                EXPECT_TRUE(got == samples[stored]);
                EXPECT_FALSE(LoggedError());
            } else {
                // No conversion is tried, even where one would be easy: the int 5 loaded as a real
                // gives the fallback 7.5, not 5.
                EXPECT_TRUE(got == fallbacks[load]);
                EXPECT_TRUE(log.Contains("holds a " + storedName + ", not a " + loadName));
            }
        }
    }
}

TEST_F(StoreFixture, AWriteIsVisibleToAnotherConnectionTheMomentItReturns) {
    // Opened before the write, so it has to notice a change made by another connection and cannot
    // owe the value to having just read the file.
    KeyValueFile other(saveFile, "other");
    ASSERT_TRUE(SaveStore::SaveInt("Money", 10500));
    EXPECT_TRUE(other.Get("Money") == std::optional<StoredValue>(10500));

    ASSERT_TRUE(other.Put("lastmap", std::string("Jakarta"), eDurability::Normal));
    EXPECT_EQ(SaveStore::LoadString("lastmap"), "Jakarta");

    ASSERT_TRUE(SaveStore::Delete("Money"));
    EXPECT_FALSE(other.Has("Money"));
}

TEST_F(StoreFixture, KeysListInByteOrderAndDeleteOneOrAll) {
    for (const char* key : {"b", "a", "B", "\xc3\xa4", "a2"})
        ASSERT_TRUE(SaveStore::SaveInt(key, 1));
    std::vector<std::string> keys;
    for (const StoredEntry& e : SaveStore::Entries())
        keys.push_back(e.key);
    // Plain byte values decide: "B" is 0x42, "a" 0x61, "b" 0x62 and the last key starts with 0xC3.
    // "a" comes before "a2" because it is its prefix. A locale or case-blind order would differ.
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "a2", "b", "\xc3\xa4"}));

    EXPECT_TRUE(SaveStore::Delete("a"));
    // Deleting an absent key counts as success, since the key is gone either way.
    EXPECT_TRUE(SaveStore::Delete("never stored"));
    EXPECT_FALSE(SaveStore::Exists("a"));
    EXPECT_TRUE(SaveStore::Exists("a2"));
    EXPECT_TRUE(SaveStore::DeleteAll());
    EXPECT_TRUE(SaveStore::Entries().empty());
    EXPECT_FALSE(LoggedError());
}

TEST_F(StoreFixture, ARealThatIsNotFiniteIsRefusedAndTheOldValueStays) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Good value first, then a bad one of the same type. A single component that is not finite is
    // enough to refuse the whole vector or rotation.
    const std::vector<std::pair<StoredValue, StoredValue>> cases = {
        {10.f, nan},
        {10.f, -inf},
        {Vector3(1, 2, 3), Vector3(1, inf, 3)},
        {Quaternion(1, 0, 0, 0), Quaternion(nan, 0, 0, 0)},
    };
    for (const auto& [good, bad] : cases) {
        log.Clear();
        ASSERT_TRUE(SaveStore::Save("k", good));
        EXPECT_FALSE(SaveStore::Save("k", bad)) << FormatValue(bad);
        EXPECT_TRUE(log.Contains("not a finite number"));
        // The refused save must not have touched the row: neither removed it nor stored part of
        // the new value.
        ExpectSame(good, SaveStore::Load("k"), FormatValue(bad));
    }
}

// Rows written behind the store's back, as a hand edit or a bad copy would.
TEST_F(StoreFixture, ARowWhoseBytesDoNotMakeItsTypeReadsAsAbsent) {
    struct Tamper {
        const char* what;
        const char* type;
        const char* value;
    };
    // Type and value are pasted into the statement as SQL, hence the inner quotes. Several rows
    // defeat a careless reader: 4294967296 is 2^32 and would become 0 if cut to 32 bits, 1e300 is
    // finite as a double but not as a float, and the rotation has its full 16 bytes, so its length
    // alone does not give it away.
    const Tamper cases[] = {
        {"an int holding a text", "'int'", "'12'"},
        {"an int beyond 32 bits", "'int'", "4294967296"},
        {"an int holding a real", "'int'", "2.5"},
        {"an int holding a whole real", "'int'", "3.0"},
        {"a bool of 2", "'bool'", "2"},
        {"a bool holding a real", "'bool'", "1.0"},
        {"a real held as text", "'float'", "'1.5'"},
        {"a real beyond 32 bits", "'float'", "1e300"},
        {"a text that is a number", "'text'", "5"},
        {"a vector of two reals", "'vector3'", "zeroblob(8)"},
        {"a rotation holding NaN", "'rotation'", "X'0000C07F000000000000000000000000'"},
        {"an unknown type", "'matrix'", "1"},
        {"no value at all", "'text'", "NULL"},
    };
    sqlite3* raw = nullptr;
    // A plain handle on the file the store has open, which gets round the checks a save would
    // make.
    ASSERT_EQ(sqlite3_open(saveFile.c_str(), &raw), SQLITE_OK);
    for (const Tamper& c : cases) {
        log.Clear();
        const std::string sql =
            std::string("INSERT OR REPLACE INTO entries VALUES('k', ") + c.type + ", " + c.value + ")";
        ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << c.what;
        // Exists asks only whether the row is there; Load also needs its bytes to make a value.
        // The two differ on purpose for a damaged row.
        EXPECT_TRUE(SaveStore::Exists("k")) << c.what;
        EXPECT_FALSE(SaveStore::Load("k").has_value()) << c.what;
        EXPECT_EQ(SaveStore::LoadInt("k", -9), -9) << c.what;
        EXPECT_EQ(SaveStore::LoadString("k", "d"), "d") << c.what;
        EXPECT_TRUE(log.Contains("\"k\" is unreadable")) << c.what;
        const auto entries = SaveStore::Entries();
        ASSERT_EQ(entries.size(), 1u);
        // A damaged row is still listed, with its key and no value, so whoever walks the entries
        // can see it.
        EXPECT_FALSE(entries[0].value.has_value()) << c.what;
    }
    sqlite3_close(raw);
    // The store still works around such a row.
    ASSERT_TRUE(SaveStore::SaveInt("k", 3));
    EXPECT_EQ(SaveStore::LoadInt("k", -9), 3);
}

TEST_F(StoreFixture, DurabilityFollowsTheMostRecentMatchingKeyClass) {
    SaveStore::SetDurabilityForPrefix("paid-", eDurability::Full);
    SaveStore::SetDurability("paid-free", eDurability::Normal);
    EXPECT_EQ(SaveStore::DurabilityOf("paid-3"), eDurability::Full);
    // Both settings match this key. The exact one wins here because it was made later.
    EXPECT_EQ(SaveStore::DurabilityOf("paid-free"), eDurability::Normal);
    // Lacks the dash, so the prefix does not match; in the next check the prefix stands in the
    // key, but not at its start.
    EXPECT_EQ(SaveStore::DurabilityOf("paid"), eDurability::Normal);
    EXPECT_EQ(SaveStore::DurabilityOf("unpaid-3"), eDurability::Normal);

    // Setting a class again replaces it instead of piling up.
    SaveStore::SetDurabilityForPrefix("paid-", eDurability::Normal);
    EXPECT_EQ(SaveStore::DurabilityOf("paid-3"), eDurability::Normal);

    // Writes of either class land, and switching between them keeps working.
    SaveStore::SetDurability("precious", eDurability::Full);
    // Full and normal writes alternate, so the store has to change its durability between every
    // two writes.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(SaveStore::SaveInt("precious", i));
        ASSERT_TRUE(SaveStore::SaveInt("casual", i));
    }
    Reopen();
    EXPECT_EQ(SaveStore::LoadInt("precious"), 3);
    EXPECT_EQ(SaveStore::LoadInt("casual"), 3);
}

TEST_F(StoreFixture, OnlyDurableWritesAreFlushedAndWaitingCoversEveryOne) {
    KeyValueFile db(dir / "flush.db", "flush");
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(db.Put("casual", i, eDurability::Normal));
    ASSERT_TRUE(db.Remove("casual", eDurability::Normal));
    // With nothing durable written, the wait has nothing to wait for and must not cause a flush
    // itself.
    db.WaitUntilDurable();
    EXPECT_EQ(db.FlushPasses(), 0u);

    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(db.Put("precious", i, eDurability::Full));
    db.WaitUntilDurable();
    const std::uint64_t afterWrites = db.FlushPasses();
    // At least one and not exactly 20: a single flush covers all writes committed before it, so
    // the number of passes depends on timing.
    EXPECT_GE(afterWrites, 1u);
    ASSERT_TRUE(db.Remove("precious", eDurability::Full));
    db.WaitUntilDurable();
    // Removing a durable key needs a flush of its own, or a power cut could bring the key back.
    EXPECT_GT(db.FlushPasses(), afterWrites);
    EXPECT_FALSE(LoggedError());
}

TEST(SaveStoreDefaultFile, OpensLazilyInTheDataDirectory) {
    // The last directory does not exist yet, so the first save has to create it as well as the
    // file.
    const auto dir = testkit::FreshDir("lazy-open") / "not yet made";
    Paths::SetDataDir(dir);
    // The store is shared by the whole process and an earlier test may have left it open on
    // another file. Only a closed store takes up the new data directory at its next use.
    SaveStore::Close();
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db"));
    ASSERT_TRUE(SaveStore::SaveBool("mute", true));
    EXPECT_EQ(SaveStore::File(), dir / "save.db");
    EXPECT_TRUE(std::filesystem::exists(dir / "save.db"));
    SaveStore::Close();
    // A load opens a closed store just as a save does, and finds the value saved before the close.
    EXPECT_TRUE(SaveStore::LoadBool("mute"));
    SaveStore::Close();
}

TEST(StoredValueFormat, ReadsBackAndShowsWhatIsInATextOnOneLine) {
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal itself is already 16777216.
    // 0.1f shows its short form and not the digits of its nearest double. The quaternion is built
    // with its 1 first but shown with it last.
    const std::vector<std::pair<StoredValue, std::string>> cases = {
        {-5, "-5"},
        {0.1f, "0.1"},
        {100.f, "100"},
        {-0.f, "-0"},
        {16777217.f, "16777216"},
        {true, "true"},
        {std::string("say \"hi\"\n\tback\\slash"), R"("say \"hi\"\n\tback\\slash")"},
        {std::string("bell\x07"), R"("bell\x07")"},
        {std::string(), R"("")"},
        {Vector3(1.f, -2.5f, 0.f), "(1, -2.5, 0)"},
        {Quaternion(1.f, 0.f, 0.f, 0.f), "(0, 0, 0, 1)"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatValue(value), text);
}

} // namespace
