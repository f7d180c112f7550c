// The game's side of the cloud save: the requests it sends, how each kind
// of reply ends (so the page always leaves its busy state), what applying
// a record writes, and the recovery code that guards the record.

#include "game/Essentials/CloudSave.h"

#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Redaction.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "game/Essentials/CloudRecoveryCode.h"
#include "game/Manager/EasySaveManager.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <string>

using engine::SaveStore;

namespace {

constexpr const char* CODE = "7Q2MX9W4TZ8BR3NK5D1H0PAGE";

class CloudSaveTest : public ::testing::Test {
protected:
    // The data directory is changed before the stores are closed, so whatever opens them next
    // finds the fresh directory named after the test. The configuration path names no file, which
    // keeps settings of the machine running the tests out of them.
    void SetUp() override {
        engine::Paths::SetDataDir(
            testkit::FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        SaveStore::Close();
        engine::StoredSettings::Close();
        engine::Config::Reset();
        engine::Config::Load("/nonexistent/lintas.conf");
    }
    // Closing and resetting again keeps a test's saved items and its changed settings, such as the
    // download address set in the last test, from reaching the test that runs next.
    void TearDown() override {
        SaveStore::Close();
        engine::StoredSettings::Close();
        engine::Config::Reset();
    }
    engine::LogCapture log;
};

// Builds the result the way a finished request would give it: 200 to 299 counts as Ok, and any
// other status becomes an HttpError whose text is, for example, "HTTP 500". Failures that have no
// status are built by hand in the test that needs them.
engine::HttpResult Reply(long status, std::string body) {
    engine::HttpResult result;
    result.outcome =
        status >= 200 && status < 300 ? engine::eHttpOutcome::Ok : engine::eHttpOutcome::HttpError;
    result.status = status;
    result.body = std::move(body);
    if (result.outcome != engine::eHttpOutcome::Ok) result.error = "HTTP " + std::to_string(status);
    return result;
}

// Returns the value of the first header whose name matches exactly, case included. The "(none)"
// answer tells a missing header from one that is present but empty.
std::string Header(const engine::HttpRequest& request, const std::string& name) {
    for (const auto& header : request.headers)
        if (header.name == name) return header.value;
    return "(none)";
}

TEST_F(CloudSaveTest, RequestsCarryTheFormAndTheFixedHeaders) {
    GameData data;
    data.player_money = 7;
    // The last argument is an empty recovery code. Exactly three headers are expected below, so
    // this also shows that no x-lintas-secret header goes out when there is no code to send.
    const auto upload =
        CloudSave::UploadRequest("https://cloud.example.org/upload", "budi@example.org", data, "");
    EXPECT_EQ(upload.method, engine::eHttpMethod::Post);
    // The size is asserted before the entries are indexed, since an index past the end would be
    // undefined behaviour.
    ASSERT_EQ(upload.form.size(), 2u);
    EXPECT_EQ(upload.form[0].name, "email");
    EXPECT_EQ(upload.form[0].value, "budi@example.org");
    EXPECT_EQ(upload.form[1].name, "data");
    EXPECT_EQ(upload.form[1].value, data.ToJson());
    ASSERT_EQ(upload.headers.size(), 3u);
    EXPECT_EQ(Header(upload, "accept"), "*/*");
    EXPECT_EQ(Header(upload, "accept-encoding"), "gzip, deflate");
    EXPECT_EQ(Header(upload, "user-agent"), "runscope/0.1");
    EXPECT_EQ(upload.limits.maxResponseBytes, CloudSave::MAX_REPLY_BYTES);

    // A retrieval puts only the address in its form. The code goes in a header, so the form is the
    // same with or without one.
    const auto retrieve =
        CloudSave::RetrieveRequest("https://cloud.example.org/retrieve", "budi@example.org", CODE);
    ASSERT_EQ(retrieve.form.size(), 1u);
    EXPECT_EQ(retrieve.form[0].name, "email");
    EXPECT_EQ(Header(retrieve, "x-lintas-secret"), CODE);

    const auto test = CloudSave::TestRequest("https://cloud.example.org/test");
    EXPECT_EQ(test.method, engine::eHttpMethod::Get);
    EXPECT_EQ(Header(test, "Content-Type"), "application/x-www-form-urlencoded");
}

// Each reply a retrieval can meet, and how it ends.
TEST_F(CloudSaveTest, EveryRetrievalEndsWithAKindAndAMessage) {
    CloudData good;
    good.player_data = R"({"player_money":25000,"player_liveries":[1,1]})";
    good.last_update = "2026-12-24 08:00:00 UTC";
    // The outer reply reads well and only the record inside it is wrong, which is a separate stage
    // of ReadRetrieval with its own message: "record could not be read" and not "reply could not
    // be read".
    CloudData badRecord;
    badRecord.player_data = R"({"player_money":"lots"})";
    // A request that never reached a server has no reply to read, so its message has to come from
    // the error text of the result.
    engine::HttpResult offline;
    offline.outcome = engine::eHttpOutcome::NetworkError;
    offline.error = "Couldn't connect to server";
    engine::HttpResult huge;
    huge.outcome = engine::eHttpOutcome::TooLarge;
    huge.error = "the reply is larger than 262144 bytes";
    struct Case {
        const char* name;
        engine::HttpResult reply;
        eCloudReply kind;
        const char* message;
    };
    // "Data not found" counts as a missing record only when it is the whole body. With a line
    // break added it goes on to the JSON reader and ends as Invalid. A 403 is kept apart from
    // other HTTP errors, because it concerns the recovery code, while a 500 is a plain failure.
    const Case cases[] = {
        {"no record", Reply(200, "Data not found"), eCloudReply::NotFound, "Data not found"},
        {"a record", Reply(200, good.ToJson()), eCloudReply::Record, ""},
        {"a network error", offline, eCloudReply::Failed, "Couldn't connect to server"},
        {"a reply too large", huge, eCloudReply::Failed, "larger than"},
        {"a server error", Reply(500, "oops"), eCloudReply::Failed, "HTTP 500"},
        {"no recovery code", Reply(403, "Recovery code required"), eCloudReply::Refused, "recovery code"},
        {"not found, almost", Reply(200, "Data not found\n"), eCloudReply::Invalid,
         "reply could not be read"},
        {"a page instead", Reply(200, "<html>captive portal</html>"), eCloudReply::Invalid,
         "reply could not be read"},
        {"an empty body", Reply(200, ""), eCloudReply::Invalid, "reply could not be read"},
        {"a record that does not read", Reply(200, badRecord.ToJson()), eCloudReply::Invalid,
         "record could not be read"},
    };
    for (const Case& c : cases) {
        const CloudRetrieval retrieval = CloudSave::ReadRetrieval(c.reply);
        EXPECT_EQ(retrieval.kind, c.kind) << c.name << ": " << retrieval.message;
        // Searching for an empty text succeeds at position 0, so for the record case this line
        // demands nothing of the message. The other kinds must name their cause.
        EXPECT_NE(retrieval.message.find(c.message), std::string::npos)
            << c.name << ": " << retrieval.message;
        // A successful retrieval carries both the reply as it was read and the record already
        // parsed from it, so a caller need not parse player_data a second time.
        if (c.kind == eCloudReply::Record) {
            EXPECT_EQ(retrieval.cloud, good);
            EXPECT_EQ(retrieval.record.player_money, 25000);
            EXPECT_EQ(retrieval.record.player_liveries, (std::vector<std::int32_t>{1, 1}));
        } else {
            EXPECT_FALSE(retrieval.message.empty()) << c.name;
        }
    }
    // Reading and applying are separate steps: the save changes only when Apply is called on the
    // record.
    EXPECT_TRUE(SaveStore::Entries().empty()) << "reading a reply writes nothing";
}

TEST_F(CloudSaveTest, ApplyingAShorterRecordLeavesTheItemsItDoesNotKnow) {
    // Five liveries are owned but the record lists two. Id 0 stays owned, id 1 is taken away by
    // its 0, and ids 2 to 4 lie past the end of the list and keep their state.
    for (int id = 0; id < 5; ++id)
        EasySaveManager::SetLiveryUnlocked(id);
    // Unlocked beforehand so that the 0 in the record has something to revoke. Without it, a
    // restore that ignored the flag would pass as well.
    EasySaveManager::SetSDD_Unlocked(true);
    GameData record;
    record.player_money = 2000000000; // above the wallet's cap: stored as it is
    record.player_liveries = {1, 0};
    record.player_buy_sdd = 0;
    record.player_upgrade_shd = 1;
    record.player_klakson = {1, 2}; // only a 1 unlocks
    ASSERT_TRUE(record.Apply());

    // Read straight from the store, where the amount is found as the record gave it.
    EXPECT_EQ(SaveStore::LoadInt("Money", 0), 2000000000);
    EXPECT_TRUE(EasySaveManager::IsLiveryUnlocked(0));
    EXPECT_FALSE(EasySaveManager::IsLiveryUnlocked(1));
    for (int id = 2; id < 5; ++id)
        EXPECT_TRUE(EasySaveManager::IsLiveryUnlocked(id)) << id;
    EXPECT_FALSE(EasySaveManager::SDD_Unlocked());
    EXPECT_TRUE(EasySaveManager::SHD_Upgraded());
    EXPECT_TRUE(EasySaveManager::IsKlaksonUnlocked(0));
    EXPECT_FALSE(EasySaveManager::IsKlaksonUnlocked(1));
    // IsKlaksonUnlocked would give false for a missing key too, so the key itself is checked to
    // show that the value 2 led to a write and was not skipped.
    EXPECT_TRUE(SaveStore::Exists("klakson-1")) << "a 0 is written as not owned";
    EXPECT_FALSE(SaveStore::Exists("velg-0")) << "an empty list writes nothing";
}

// UnlockWrites gives the planned writes as a list, so their order can be checked without touching
// the store. It differs from the order of the JSON keys: strobo comes last here, after klakson and
// bimbaro, but before them in the text. The bumper with a 0 and the two flags left at 0 still get
// their writes.
TEST_F(CloudSaveTest, TheUnlockWritesComeInTheRestoresOrder) {
    GameData record;
    record.player_money = 5;
    record.player_liveries = {1};
    record.player_velg = {1};
    record.player_bumper_depan = {1};
    record.player_bumper_belakang = {0};
    record.player_strobe = {1};
    record.player_klakson = {1};
    record.player_bimbaro = {1};
    std::vector<std::string> keys;
    for (const SaveWrite& write : record.UnlockWrites())
        keys.push_back(write.key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"Money", "shdupgraded", "sddunlocked", "livery-0", "velg-0",
                                        "fBumper-0", "rBumper-0", "klakson-0", "bimbaro-0", "strobo-0"}));
}

TEST_F(CloudSaveTest, AnUploadReadsTheGarageWithTheFreeItemsUnlocked) {
    // The sizes set how long each list in the record is, whatever the store holds: here 4
    // liveries, 3 velg, 2 bumpers of each kind and 5 bimbaro.
    const GarageSizes sizes{4, 3, 2, 2, 3, 3, 5};
    // The store is still empty, so this shows the starting values: 10000 money, the first livery,
    // velg and klakson, and the first two bimbaro. Bumpers and strobes start with nothing owned.
    const GameData fresh = GameData::FromSaveStore(sizes);
    EXPECT_EQ(fresh.ToJson(),
              R"({"player_money":10000,"player_liveries":[1,0,0,0],"player_upgrade_shd":0,)"
              R"("player_buy_sdd":0,"player_velg":[1,0,0],"player_bumper_depan":[0,0],)"
              R"("player_bumper_belakang":[0,0],"player_strobe":[0,0,0],"player_klakson":[1,0,0],)"
              R"("player_bimbaro":[1,1,0,0,0]})");
    // Each item bought here is other than the free ones, so the second reading must show both
    // together: liveries go from 1,0,0,0 to 1,0,1,0. Bimbaro 4 is the last of five and checks the
    // end of its list.
    EasySaveManager::SetLiveryUnlocked(2);
    EasySaveManager::SetRBumperUnlocked(1);
    EasySaveManager::SetStroboUnlocked(0);
    EasySaveManager::SetBimbaroUnlocked(4);
    EasySaveManager::SetSHD_Upgraded(true);
    SaveStore::SaveInt("Money", 123);
    const GameData bought = GameData::FromSaveStore(sizes);
    EXPECT_EQ(bought.player_money, 123);
    EXPECT_EQ(bought.player_liveries, (std::vector<std::int32_t>{1, 0, 1, 0}));
    EXPECT_EQ(bought.player_bumper_belakang, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(bought.player_strobe, (std::vector<std::int32_t>{1, 0, 0}));
    EXPECT_EQ(bought.player_bimbaro, (std::vector<std::int32_t>{1, 1, 0, 0, 1}));
    EXPECT_EQ(bought.player_upgrade_shd, 1);
}

TEST_F(CloudSaveTest, AnIssuedCodeIsKeptShownAndNeverLogged) {
    engine::HttpResult reply = Reply(200, "Data saved");
    // The server hands out a code in the same header that later requests use to send it back.
    reply.headers.push_back({"x-lintas-secret", CODE});
    // FinishUpload does more than report. It also keeps the issued code in the save store, where
    // StoredCode finds it afterwards.
    const CloudUpload upload = CloudSave::FinishUpload(reply);
    EXPECT_TRUE(upload.stored);
    EXPECT_EQ(upload.issuedCode.value_or(""), CODE);
    EXPECT_EQ(CloudSave::StoredCode(), CODE);
    // The shown form is the stored 25 characters in five groups of five. The dashes are for
    // display and are not stored.
    EXPECT_EQ(CloudSave::RecoveryCodeShown(), "7Q2MX-9W4TZ-8BR3N-K5D1H-0PAGE");
    EXPECT_EQ(SaveStore::DurabilityOf(EasySaveManager::CLOUD_SECRET), engine::eDurability::Full);
    // Both spellings are masked, since a text may hold the code as it is sent or as the page shows
    // it. Masking only the stored form would let the dashed one through.
    EXPECT_EQ(engine::Redaction::Apply(std::string("sent ") + CODE + " and 7Q2MX-9W4TZ-8BR3N-K5D1H-0PAGE"),
              "sent <secret> and <secret>");

    // A 403 sets the refused flag besides leaving stored false, so a caller can tell a wrong code
    // from an upload that failed for another reason.
    const CloudUpload refused = CloudSave::FinishUpload(Reply(403, "Recovery code does not match"));
    EXPECT_FALSE(refused.stored);
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(CloudSave::StoredCode(), CODE) << "a refusal keeps the code";
}

TEST_F(CloudSaveTest, ATypedCodeIsKeptOnlyWhenItIsACode) {
    EXPECT_FALSE(CloudSave::EnterRecoveryCode("not a code"));
    EXPECT_EQ(CloudSave::StoredCode(), "");
    // Spaces around the code, lower case, dashes and the letter o for the zero are all put right
    // before storing, so what is kept is the canonical text and not what was typed.
    EXPECT_TRUE(CloudSave::EnterRecoveryCode(" 7q2mx-9w4tz-8br3n-k5d1h-opage "));
    EXPECT_EQ(CloudSave::StoredCode(), CODE);
    // Written past EnterRecoveryCode on purpose, to show that StoredCode checks the text again on
    // reading and answers with an empty one if it is not a code.
    SaveStore::SaveString(EasySaveManager::CLOUD_SECRET, "damaged");
    EXPECT_EQ(CloudSave::StoredCode(), "") << "a damaged code is not sent";
}

TEST(CloudRecoveryCodeTest, ReadsWhatPlayersTypeAndRefusesTheRest) {
    struct Case {
        const char* typed;
        const char* canonical; // empty: refused
    };
    // Spaces and dashes are dropped wherever they stand, but a line break is refused and not
    // skipped. The length is counted after dropping them: 24 or 26 characters are refused, with no
    // padding or cutting.
    const Case cases[] = {
        {"7Q2MX9W4TZ8BR3NK5D1H0PAGE", CODE},     {"7q2mx-9w4tz-8br3n-k5d1h-0page", CODE},
        {"7Q2MX 9W4TZ 8BR3N K5D1H OPAGE", CODE}, // O for 0
        {"7Q2MX-9W4TZ-8BR3N-K5DIH-0PAGE", CODE}, // I for 1
        {"7Q2MX-9W4TZ-8BR3N-K5DLH-0PAGE", CODE}, // L for 1
        {"7Q2MX-9W4TZ-8BR3N-K5D1H-0PAG", ""},    // one short
        {"7Q2MX-9W4TZ-8BR3N-K5D1H-0PAGEE", ""},  // one long
        {"7Q2MX-9W4TZ-8BR3N-K5D1H-0PAGU", ""},   // U is no digit
        {"7Q2MX-9W4TZ-8BR3N-K5D1H-0PA\nE", ""},  {"", ""},
    };
    for (const Case& c : cases) {
        const auto code = CloudRecoveryCode::Normalize(c.typed);
        // A refusal is an empty optional, which value_or turns into the empty text used in the
        // table. An accepted code has 25 characters, so the two cannot be confused.
        EXPECT_EQ(code.value_or(""), c.canonical) << c.typed;
    }
}

// 25 characters of five bits each use 125 bits. Sixteen bytes hold 128, so the lowest three bits
// of the last byte have no place in the code.
TEST(CloudRecoveryCodeTest, EveryRandomBitCounts) {
    std::array<std::uint8_t, CloudRecoveryCode::RANDOM_BYTES> zero{};
    EXPECT_EQ(CloudRecoveryCode::FromRandom(zero), std::string(25, '0'));
    std::array<std::uint8_t, CloudRecoveryCode::RANDOM_BYTES> ones;
    ones.fill(0xFF);
    EXPECT_EQ(CloudRecoveryCode::FromRandom(ones), std::string(25, 'Z'));
    std::array<std::uint8_t, CloudRecoveryCode::RANDOM_BYTES> first = zero;
    // 0x80 sets only the topmost bit, so the first five bits are 10000, or 16. Counting 0 to 9 and
    // then A as 10, that is G, which shows that the bits are taken from the high end of the first
    // byte.
    first[0] = 0x80;
    EXPECT_EQ(CloudRecoveryCode::FromRandom(first), "G" + std::string(24, '0'));
    std::array<std::uint8_t, CloudRecoveryCode::RANDOM_BYTES> last = zero;
    // Fifteen whole bytes are 120 bits, and 0x08 is the fifth bit from the top of the sixteenth,
    // which makes it the lowest bit of the last character.
    last[15] = 0x08; // the 125th bit
    EXPECT_EQ(CloudRecoveryCode::FromRandom(last), std::string(24, '0') + "1");
    EXPECT_EQ(CloudRecoveryCode::Format(CODE), "7Q2MX-9W4TZ-8BR3N-K5D1H-0PAGE");
}

TEST_F(CloudSaveTest, AnEndpointThatWouldSendTheCodeInTheClearIsRefused) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://cloud.example.org/upload", true},
        {"HTTPS://cloud.example.org/upload", true},
        {"http://127.0.0.1:8787/upload", true},
        {"http://localhost/upload", true},
        {"http://[::1]:8787/upload", true},
        {"http://127.12.0.3/upload", true},
        {"http://cloud.example.org/upload", false},
        {"http://127.0.0.1.example.org/upload", false},
        {"http://127.0.0.1@cloud.example.org/upload", false},
        {"http://localhost.example.org/", false},
        {"ftp://127.0.0.1/", false},
        {"", false},
    };
    // CheckEndpoint answers with the reason for refusing, so an empty text means that the address
    // may be used.
    for (const Case& c : cases)
        EXPECT_EQ(CloudSave::CheckEndpoint(c.url).empty(), c.allowed) << c.url;

    // Retrieve makes the same check itself. It returns a request that is already done and carries
    // the reason, so the caller goes through ReadRetrieval as usual and ends with Failed instead
    // of waiting.
    engine::Config::Set("cloud.download_url", "http://cloud.example.org/retrieve");
    const auto retrieval = CloudSave::Retrieve("budi@example.org");
    ASSERT_TRUE(retrieval->IsDone()) << "nothing is sent";
    const CloudRetrieval read = CloudSave::ReadRetrieval(retrieval->Result());
    EXPECT_EQ(read.kind, eCloudReply::Failed);
    EXPECT_NE(read.message.find("must use https"), std::string::npos) << read.message;
}

} // namespace
