/*
 * Checks that settings outlive a reopen, keep the type they were stored with and stay separate
 * from saves under the same key. Both tests start from the fixture's fresh directory, so the
 * defaults and the entry count depend only on what the test itself set.
 */
#include "tests/engine/storage/StoreFixture.h"

using namespace engine;
using storagetest::StoreFixture;

namespace {

TEST_F(StoreFixture, SettingsGiveDefaultsUntilSetAndKeepTheirType) {
    EXPECT_EQ(StoredSettings::GetInt("DendaTilang", 1000), 1000);
    EXPECT_EQ(StoredSettings::GetString("Rate"), "");
    EXPECT_FALSE(StoredSettings::HasKey("Rate"));
    // Reading a missing key is an ordinary case: it gives the default and logs no error.
    EXPECT_FALSE(LoggedError());

    ASSERT_TRUE(StoredSettings::SetInt("Localization", 1));
    ASSERT_TRUE(StoredSettings::SetString("Rate", "Later"));
    Reopen();
    EXPECT_EQ(StoredSettings::GetInt("Localization"), 1);
    EXPECT_EQ(StoredSettings::GetString("Rate"), "Later");

    // An integer is not a text and a text is not an integer.
    EXPECT_EQ(StoredSettings::GetString("Localization", "none"), "none");
    EXPECT_TRUE(log.Contains("\"Localization\" holds a int, not a text"));
    // A read of the wrong type gives the caller's default, here -1, and the log names the key and
    // both types.
    EXPECT_EQ(StoredSettings::GetInt("Rate", -1), -1);
    EXPECT_TRUE(log.Contains("\"Rate\" holds a text, not a int"));

    // Setting the other type replaces the key, type and all.
    ASSERT_TRUE(StoredSettings::SetString("Localization", "id"));
    EXPECT_EQ(StoredSettings::GetString("Localization"), "id");
}

TEST_F(StoreFixture, SettingsDeleteOneKeyAndLiveApartFromTheSaveStore) {
    ASSERT_TRUE(StoredSettings::SetInt("NOGPGS", 1));
    ASSERT_TRUE(StoredSettings::SetInt("YESGPGS", 1));
    ASSERT_TRUE(SaveStore::SaveInt("NOGPGS", 5));
    EXPECT_TRUE(StoredSettings::DeleteKey("NOGPGS"));
    EXPECT_FALSE(StoredSettings::HasKey("NOGPGS"));
    EXPECT_TRUE(StoredSettings::HasKey("YESGPGS"));
    EXPECT_EQ(StoredSettings::GetInt("NOGPGS", 0), 0);
    EXPECT_EQ(SaveStore::LoadInt("NOGPGS"), 5);
    // Two settings were stored and one deleted, which leaves one; the 5 in the save store is not
    // counted.
    EXPECT_EQ(StoredSettings::Entries().size(), 1u);
}

} // namespace
