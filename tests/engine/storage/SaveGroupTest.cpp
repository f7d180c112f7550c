// Writes that belong together: one transaction, all or nothing, whether the
// group ends normally, by an exception or by a write that fails.

#include "engine/storage/SaveGroup.h"
#include "engine/storage/KeyValueFile.h"
#include "tests/engine/storage/StoreFixture.h"

#include <functional>
#include <limits>
#include <stdexcept>

using namespace engine;
using storagetest::StoreFixture;

namespace {

class SaveGroupTest : public StoreFixture {
protected:
    // What another process sees: a connection of its own to the same file.
    std::optional<StoredValue> Outside(const char* key) {
        // A new connection for each call, gone again when the call returns, so no check leans on
        // an earlier read and none is still open when a test closes and reopens the store.
        KeyValueFile other(saveFile, "outside");
        return other.Get(key);
    }
};

TEST_F(SaveGroupTest, EverythingInAGroupLandsAtItsEndAsOneTransaction) {
    ASSERT_TRUE(SaveStore::SaveInt("old", 1));
    // The count already holds the save above, so the test compares with this reading and not with
    // a fixed number.
    const std::uint64_t before = SaveStore::CommitCount();
    {
        SaveGroup group;
        EXPECT_TRUE(SaveStore::SaveInt("a", 2));
        EXPECT_TRUE(SaveStore::SaveString("b", "two"));
        EXPECT_TRUE(SaveStore::Delete("old"));
        // The group reads its own writes; nobody else sees them yet.
        EXPECT_EQ(SaveStore::LoadInt("a", -1), 2);
        EXPECT_FALSE(SaveStore::Exists("old"));
        EXPECT_FALSE(Outside("a").has_value());
        // A delete is held back like a write: the group already finds "old" gone, while the
        // outside connection still reads the 1 saved before it.
        EXPECT_TRUE(Outside("old") == std::optional<StoredValue>(1));
        EXPECT_EQ(SaveStore::CommitCount(), before);
    }
    // Nobody called Commit: leaving the block normally was enough. Two saves and a delete raise
    // the count by one.
    EXPECT_EQ(SaveStore::CommitCount(), before + 1);
    EXPECT_TRUE(Outside("a") == std::optional<StoredValue>(2));
    EXPECT_TRUE(Outside("b") == std::optional<StoredValue>(std::string("two")));
    EXPECT_FALSE(Outside("old").has_value());
    EXPECT_FALSE(LoggedError());
}

TEST_F(SaveGroupTest, AGroupInsideAnotherJoinsItAndOnlyTheOutermostCommits) {
    const std::uint64_t before = SaveStore::CommitCount();
    {
        SaveGroup outer;
        SaveStore::SaveInt("a", 1);
        {
            SaveGroup inner;
            SaveStore::SaveInt("b", 2);
            // True here says only that no write has failed. An inner group has no transaction of
            // its own to commit, as the check after its block shows.
            EXPECT_TRUE(inner.Commit()) << "nothing failed so far";
        }
        EXPECT_FALSE(Outside("b").has_value()) << "the outer group still holds it";
        SaveStore::SaveInt("c", 3);
    }
    EXPECT_EQ(SaveStore::CommitCount(), before + 1);
    for (const char* key : {"a", "b", "c"})
        EXPECT_TRUE(Outside(key).has_value()) << key;
}

// Each way a group can go wrong leaves the store as it was before it.
TEST_F(SaveGroupTest, AGroupThatGoesWrongLeavesNoneOfItsWrites) {
    // Each `run` builds its groups inside itself, so they have ended before the shared checks
    // after it read the store.
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"an exception leaves the group",
         [] {
             // The group lives inside the try, so unwinding destroys it before the catch is
             // entered. Its destructor must tell this exit from a normal one and drop the writes.
             try {
                 SaveGroup group;
                 SaveStore::SaveInt("a", 2);
                 SaveStore::Delete("kept");
                 throw std::runtime_error("the purchase failed");
             } catch (const std::runtime_error&) {
             }
         }},
        {"an exception leaves a group inside",
         [] {
             // The exception is caught between the two groups, so the outer one ends normally. It
             // must fail all the same, and "a", written before the inner group began, goes back to
             // 1 too.
             SaveGroup outer;
             SaveStore::SaveInt("a", 2);
             try {
                 SaveGroup inner;
                 SaveStore::SaveInt("b", 3);
                 throw std::runtime_error("inner");
             } catch (const std::runtime_error&) {
             }
             EXPECT_FALSE(SaveStore::SaveInt("c", 4)) << "the rest of a failed group is refused";
             EXPECT_FALSE(outer.Commit());
         }},
        {"a write of the group is refused",
         [nan] {
             SaveGroup group;
             EXPECT_TRUE(SaveStore::SaveInt("a", 2));
             EXPECT_FALSE(SaveStore::SaveFloat("b", nan));
             // Rolled back at once: a read in the group already sees the old value.
             EXPECT_EQ(SaveStore::LoadInt("a", -1), 1);
             // With the transaction already rolled back, these writes would land on their own if
             // they were let through. The shared checks would then find "c" stored or "kept"
             // missing.
             EXPECT_FALSE(SaveStore::SaveInt("c", 4));
             EXPECT_FALSE(SaveStore::Delete("kept"));
             EXPECT_FALSE(group.Commit());
         }},
        {"the store is closed under the group",
         [this] {
             SaveGroup group;
             SaveStore::SaveInt("a", 2);
             // Closing drops the uncommitted "a". The group object outlives the store it began on,
             // and its Commit must not report success for the store opened since.
             SaveStore::Close();
             SaveStore::Open(saveFile);
             EXPECT_FALSE(group.Commit());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts each case at the same start, a = 1 and kept = 7, and removes the "after" of the
        // case before. The log is cleared last, so that only lines from the run can match.
        SaveStore::DeleteAll();
        SaveStore::SaveInt("a", 1);
        SaveStore::SaveInt("kept", 7);
        log.Clear();
        c.run();
        // Every case wrote 2 to "a" inside its group, so 1 proves the rollback; -1 would mean the
        // key itself was lost.
        EXPECT_EQ(SaveStore::LoadInt("a", -1), 1);
        EXPECT_EQ(SaveStore::LoadInt("kept", -1), 7);
        EXPECT_FALSE(SaveStore::Exists("b"));
        EXPECT_FALSE(SaveStore::Exists("c"));
        EXPECT_TRUE(log.Contains("none of")) << "the log says the group was dropped";
        // The store goes on working outside a group, and in the next one.
        EXPECT_TRUE(SaveStore::SaveInt("after", 1));
        SaveGroup next;
        EXPECT_TRUE(SaveStore::SaveInt("after", 2));
        // The group would otherwise stay open to the end of the loop body, and the outside read
        // below would still find 1.
        EXPECT_TRUE(next.Commit());
        EXPECT_TRUE(Outside("after") == std::optional<StoredValue>(2));
    }
}

TEST_F(SaveGroupTest, ADurableKeyInAGroupIsFlushedOnceTheGroupCommits) {
    // A file of its own, used below the level of SaveStore: its counters start at zero and the
    // fixture's store adds nothing to them.
    KeyValueFile db(dir / "flush.db", "flush");
    db.BeginGroup();
    ASSERT_TRUE(db.Put("Money", 500, eDurability::Full));
    ASSERT_TRUE(db.Put("livery-3", true, eDurability::Full));
    ASSERT_TRUE(db.Put("lastfuel", 40.f, eDurability::Normal));
    // This must return although durable writes are pending: the group is ended by this same
    // thread, so waiting for its commit would never finish.
    db.WaitUntilDurable();
    EXPECT_EQ(db.FlushPasses(), 0u) << "nothing is committed to flush yet";
    ASSERT_TRUE(db.EndGroup(true));
    db.WaitUntilDurable();
    EXPECT_EQ(db.FlushPasses(), 1u) << "one commit, one flush";

    // A group of ordinary keys asks for none.
    db.BeginGroup();
    ASSERT_TRUE(db.Put("lastfuel", 30.f, eDurability::Normal));
    ASSERT_TRUE(db.EndGroup(true));
    db.WaitUntilDurable();
    EXPECT_EQ(db.FlushPasses(), 1u);
    // Both groups were committed, yet only the one with durable keys added a flush.
    EXPECT_EQ(db.Commits(), 2u);
}

} // namespace
