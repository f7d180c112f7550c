// The cloud record and the reply that carries it: the exact text the
// upload sends, and what reading a reply from outside accepts, ignores and
// refuses.

#include "game/Essentials/CloudData.h"
#include "game/Essentials/GameData.h"
#include "game/Essentials/JsonHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every list here differs from the others in length or content and one is empty, so a field that
// is swapped, dropped or read from its neighbour's key breaks a comparison in the tests that use
// it.
GameData Sample() {
    GameData data;
    data.player_money = 10000;
    data.player_liveries = {1, 0, 1};
    data.player_upgrade_shd = 1;
    data.player_buy_sdd = 0;
    data.player_velg = {1, 1};
    data.player_bumper_depan = {0};
    data.player_bumper_belakang = {};
    data.player_strobe = {0, 1};
    data.player_klakson = {1, 0, 0};
    data.player_bimbaro = {1, 1, 0, 1};
    return data;
}

// The comparison is on the whole text, so it fixes the order of the keys, the absence of spaces,
// and the writing of an empty list as [] instead of leaving its key out.
TEST(GameDataTest, IsWrittenCompactWithItsKeysInOrder) {
    EXPECT_EQ(Sample().ToJson(),
              R"({"player_money":10000,"player_liveries":[1,0,1],"player_upgrade_shd":1,)"
              R"("player_buy_sdd":0,"player_velg":[1,1],"player_bumper_depan":[0],)"
              R"("player_bumper_belakang":[],"player_strobe":[0,1],"player_klakson":[1,0,0],)"
              R"("player_bimbaro":[1,1,0,1]})");
    // The lowest 32-bit value is built by subtraction because 2147483648 does not fit an int as a
    // literal. The 28 characters compared are the brace, 14 for the quoted key, the colon, 11 for
    // the number and the comma, so the sign and all ten digits are covered.
    GameData negative;
    negative.player_money = -2147483647 - 1;
    EXPECT_EQ(negative.ToJson().substr(0, 28), R"({"player_money":-2147483648,)");
}

TEST(GameDataTest, ReadsBackWhatItWrote) {
    const GameDataRead read = GameData::FromJson(Sample().ToJson());
    ASSERT_TRUE(read.data) << read.problem;
    EXPECT_EQ(*read.data, Sample());
}

// The unknown key stands between two known ones and holds nested lists, an object and a null, so
// the reader has to step over a whole value and still find player_money behind it. Keys out of the
// written order and extra spaces are accepted too.
TEST(GameDataTest, IgnoresUnknownKeysAndReadsMissingOnesAsEmpty) {
    const GameDataRead read = GameData::FromJson(
        R"( { "player_velg" : [1, 0], "future_key": {"nested": [1, [2, {"x": null}]]}, "player_money": 5 } )");
    ASSERT_TRUE(read.data) << read.problem;
    EXPECT_EQ(read.data->player_money, 5);
    EXPECT_EQ(read.data->player_velg, (std::vector<std::int32_t>{1, 0}));
    EXPECT_TRUE(read.data->player_liveries.empty());
    EXPECT_EQ(read.data->player_upgrade_shd, 0);
}

// 2147483647 is the largest value the field holds, so reading does not clamp to the wallet's
// limit. One more is refused in the next test.
TEST(GameDataTest, KeepsMoneyAboveTheWalletsCap) {
    const GameDataRead read = GameData::FromJson(R"({"player_money":2147483647})");
    ASSERT_TRUE(read.data) << read.problem;
    EXPECT_EQ(read.data->player_money, 2147483647);
}

// Records a restore must not apply, and the reason each gives.
TEST(GameDataTest, RefusesRecordsItCannotTrust) {
    // The json is a std::string because some inputs are built at run time. The problem is only a
    // part of the expected message, looked for with find.
    struct Case {
        const char* name;
        std::string json;
        const char* problem;
    };
    // One entry to start with and 999,999 more from the loop make exactly a million, far past what
    // one list may hold.
    const std::string million = "{\"player_liveries\":[" + [] {
        std::string entries = "1";
        for (int i = 1; i < 1'000'000; ++i)
            entries += ",0";
        return entries;
    }() + "]}";
    // The loop counts from 1 up to and including MAX_LIST_ENTRIES on top of the first entry, so
    // with a bound of 1024 the list has 1025 entries, the shortest that must be refused.
    const std::string longList = "{\"player_velg\":[" + [] {
        std::string entries = "1";
        for (std::size_t i = 1; i <= GameData::MAX_LIST_ENTRIES; ++i)
            entries += ",1";
        return entries;
    }() + "]}";
    // A reader that recursed once per bracket with no bound could run out of stack here, so depth
    // has to be refused while reading and not afterwards.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const Case cases[] = {
        {"a million entries", million, "more than"},
        {"a list one past the bound", longList, "player_velg has more than 1024 entries"},
        {"nesting a hundred thousand deep", "{\"x\":" + deep + "}", "nested deeper than"},
        {"money beyond 32 bits", R"({"player_money":2147483648})",
         "player_money is not a 32-bit whole number"},
        {"money below 32 bits", R"({"player_money":-2147483649})",
         "player_money is not a 32-bit whole number"},
        {"money as a real", R"({"player_money":10.5})", "player_money is not a 32-bit"},
        {"money as a text", R"({"player_money":"10000"})", "player_money is not a 32-bit"},
        {"a list as a number", R"({"player_klakson":1})", "player_klakson is not a list"},
        {"a list of texts", R"({"player_strobe":["1"]})", "player_strobe holds an entry that is not"},
        {"a list entry that is a list", R"({"player_bimbaro":[[1]]})", "player_bimbaro holds an entry"},
        {"a key given twice", R"({"player_money":1,"player_money":2})", "given twice"},
        {"an array, not an object", "[1,0]", "not a JSON object"},
        {"truncated", R"({"player_money":10)", "not valid JSON"},
        {"trailing text", R"({"player_money":10} {})", "not valid JSON"},
        {"a number too large for a double", R"({"player_money":1e400})", "not valid JSON"},
        {"broken UTF-8 in a key", "{\"\xff\":1}", "not valid JSON"},
        {"empty", "", "not valid JSON"},
    };
    // The message is checked as well as the refusal, since a record turned down for some other
    // reason would otherwise pass unnoticed.
    for (const Case& c : cases) {
        const GameDataRead read = GameData::FromJson(c.json);
        EXPECT_FALSE(read.data) << c.name;
        EXPECT_NE(read.problem.find(c.problem), std::string::npos) << c.name << ": " << read.problem;
    }
}

// The record travels as JSON inside a JSON text, so reading the reply undoes one level of escapes
// and leaves player_data as text to be read by GameData::FromJson. A missing key gives an empty
// text, not a refusal.
TEST(CloudDataTest, ReadsItsTwoTextsAndIgnoresTheRest) {
    struct Case {
        const char* json;
        const char* playerData;
        const char* lastUpdate;
    };
    const Case cases[] = {
        {R"({"player_data":"{\"player_money\":5}","last_update":"2026-12-24 08:00:00 UTC"})",
         R"({"player_money":5})", "2026-12-24 08:00:00 UTC"},
        {R"({"last_update":"yesterday","id":7,"extra":{"a":[1,2,3]}})", "", "yesterday"},
        {R"({})", "", ""},
        {R"({"player_data":"caf\u00e9 \"q\""})", "caf\xC3\xA9 \"q\"", ""},
    };
    // The ASSERT ends the test at the first reply that does not read, because the lines after it
    // dereference the result.
    for (const Case& c : cases) {
        const CloudDataRead read = CloudData::FromJson(c.json);
        ASSERT_TRUE(read.data) << c.json << ": " << read.problem;
        EXPECT_EQ(read.data->player_data, c.playerData) << c.json;
        EXPECT_EQ(read.data->last_update, c.lastUpdate) << c.json;
    }
}

TEST(CloudDataTest, RefusesAReplyOfTheWrongShape) {
    // A key that is present must hold a text: null, a number or an object in its place is refused,
    // although leaving the key out is accepted.
    const char* const replies[] = {
        R"({"player_data":{"player_money":5}})", R"({"last_update":12})",  R"("text")", "Data not found",
        "<html>502 Bad Gateway</html>",          R"({"player_data":null})"};
    for (const char* reply : replies) {
        const CloudDataRead read = CloudData::FromJson(reply);
        EXPECT_FALSE(read.data) << reply;
        EXPECT_FALSE(read.problem.empty()) << reply;
    }
}

TEST(CloudDataTest, WritesWhatItReads) {
    CloudData data;
    data.player_data = Sample().ToJson();
    // These are the characters a JSON text must escape: control bytes, the backslash and the
    // quote. The space after \x01 also ends the hex escape.
    data.last_update = "line\nbreak\t\x01 \\ \"quoted\"";
    const CloudDataRead read = CloudData::FromJson(data.ToJson());
    ASSERT_TRUE(read.data) << read.problem;
    EXPECT_EQ(*read.data, data);
    // The line break has to leave as an escape, never as a raw byte.
    EXPECT_EQ(data.ToJson().find('\n'), std::string::npos);
}

TEST(JsonHelperTest, ReadsABareArrayThroughItsWrapper) {
    EXPECT_EQ(JsonHelper::getJsonArray<int>("[1, 0, -3]"), (std::vector<int>{1, 0, -3}));
    EXPECT_EQ(JsonHelper::getJsonArray<std::string>(R"(["a","b"])"), (std::vector<std::string>{"a", "b"}));
    // A whole number is accepted where doubles are wanted, but a real is not accepted for an int,
    // as the refused list shows.
    EXPECT_EQ(JsonHelper::getJsonArray<double>("[1, 2.5]"), (std::vector<double>{1.0, 2.5}));
    EXPECT_EQ(JsonHelper::getJsonArray<bool>("[true]"), (std::vector<bool>{true}));
    EXPECT_EQ(JsonHelper::getJsonArray<int>("[]"), (std::vector<int>{}));
    const char* const refused[] = {
        "[1, \"2\"]",          // a text among numbers
        "[2147483648]",        // beyond the element type
        "[1.5]",               // a real for an integer
        "{}",                  // not an array
        "[1], \"array\": [2]", // a second key smuggled into the wrapper
        "[1",                  // cut short
    };
    for (const char* json : refused)
        EXPECT_FALSE(JsonHelper::getJsonArray<int>(json)) << json;
}

TEST(JsonHelperTest, TheLimitsHoldAtTheirEdges) {
    // The limits are set very low so that each pair of cases can sit right on either side of one
    // of them.
    JsonLimits limits;
    limits.maxDepth = 3;
    limits.maxValues = 6;
    limits.maxTextBytes = 4;
    struct Case {
        const char* json;
        bool ok;
    };
    // The outer array counts as a value, so five entries make six and pass, and a sixth makes
    // seven. The text limit applies to keys as well as to string values: four bytes pass and five
    // do not.
    const Case cases[] = {
        {"[[[]]]", true},      {"[[[[]]]]", false},      // depth 3 and 4
        {"[1,2,3,4,5]", true}, {"[1,2,3,4,5,6]", false}, // the array and its entries counted
        {R"(["abcd"])", true}, {R"(["abcde"])", false},  {R"({"abcd":1})", true}, {R"({"abcde":1})", false},
    };
    for (const Case& c : cases) {
        const JsonReadResult read = JsonHelper::ReadUntrusted(c.json, limits);
        EXPECT_EQ(read.ok, c.ok) << c.json << ": " << read.problem;
    }
}

} // namespace
