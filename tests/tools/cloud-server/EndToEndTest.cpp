// The game and the reference server, each as it runs for real: the server
// binary on the loopback address, the game's save store in one data
// directory and then in a fresh one, its requests through the engine's
// network and the frame. What one install uploads, another restores with
// the recovery code; without the code, another player's address gets
// nothing and changes nothing.

#include "engine/core/Config.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetSystem.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "game/Essentials/CloudSave.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/MoneyManager.h"
#include "tests/testkit/TestOutput.h"
#include "tests/tools/cloud-server/Backends.h"
#include "tools/cloud-server/ServerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// Sent in nearly every request here, and also the text the first test searches the log for.
constexpr const char* EMAIL = "budi.santoso@example.org";
// One length for each list in the record. The same sizes are used when reading the store before an
// upload and after a restore, so the two records can be compared whole.
const GarageSizes SIZES{6, 4, 3, 3, 4, 5, 6};

// One install of the game: its own data directory, its own stores.
void UseInstall(const std::filesystem::path& dir) {
    // Both stores are closed before the directory changes, so nothing opened for the previous
    // install is carried into the next. A test can come back to an earlier directory and find what
    // that install saved.
    engine::SaveStore::Close();
    engine::StoredSettings::Close();
    engine::Paths::SetDataDir(dir);
}

// Fills the current install's store with a recognisable garage. The gaps matter as much as the
// purchases: liveries 3 and 5 are unlocked but 4 is not, so a restore that unlocked too much would
// show.
void BuyThings() {
    EasySaveManager::SetLiveryUnlocked(3);
    EasySaveManager::SetLiveryUnlocked(5);
    EasySaveManager::SetVelgUnlocked(2);
    EasySaveManager::SetFBumperUnlocked(0);
    EasySaveManager::SetRBumperUnlocked(2);
    EasySaveManager::SetStroboUnlocked(3);
    EasySaveManager::SetKlaksonUnlocked(4);
    EasySaveManager::SetBimbaroUnlocked(5);
    EasySaveManager::SetSDD_Unlocked(true);
    engine::SaveStore::SaveInt(MoneyManager::MONEY_KEY, 123456);
}

// Gives each test a server process with its own database and an engine that sends requests to it.
// Tests switch installs with UseInstall while server and engine keep running, so only the data
// directory tells one player's device from another's.
class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory carries the test's name, so records and saves of one test cannot turn up
        // in another.
        root = testkit::FreshDir(
            "EndToEndTest-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The server has to be started before the configuration is written, because the two
        // addresses below come from it.
        server = std::make_unique<cloud::ServerProcess>(
            LINTAS_CLOUD_SERVER, std::vector<std::string>{"--db", (root / "records.db").string()});
        engine::Config::Reset();
        engine::Config::Load(root / "none.conf");
        // Set after Reset and Load, so neither of them can replace the addresses of this test's
        // server.
        engine::Config::Set("cloud.upload_url", server->Url("/upload"));
        engine::Config::Set("cloud.download_url", server->Url("/retrieve"));
        engine.AddSystem<engine::NetSystem>(engine::HttpClientConfig{});
    }
    void TearDown() override {
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
        engine::Config::Reset();
        // SetUp can end before the server exists, and TearDown still runs then.
        if (server) {
            EXPECT_TRUE(server->Stop()) << "the server stops cleanly on SIGTERM";
        }
    }

    // Runs frames until the request is answered, as the cloud page's
    // routine would wait on it.
    const engine::HttpResult& Answer(const std::shared_ptr<engine::HttpOperation>& operation) {
        // Bounds the wait: 30000 frames with a sleep of at least 1 ms each give a reply no less
        // than 30 seconds before the test fails instead of hanging.
        for (int frame = 0; frame < 30000 && !operation->IsDone(); ++frame) {
            engine.Frame(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // An ASSERT would need a function returning void, so a timeout is recorded here and the
        // caller carries on.
        EXPECT_TRUE(operation->IsDone());
        // The reference points into the operation. Callers pass a temporary operation and read the
        // result within the same expression, which keeps it alive long enough; storing the
        // reference for later would not.
        return operation->Result();
    }

    std::filesystem::path root;
    std::unique_ptr<cloud::ServerProcess> server;
    engine::Engine engine;
    engine::LogCapture log;
};

// Follows one garage from the first install through the server to a second one, and then checks
// that the second install can go on uploading with the code it was given.
TEST_F(EndToEndTest, AnotherInstallRestoresTheGarageAndCoinsWithTheRecoveryCode) {
    UseInstall(root / "phone");
    BuyThings();
    const GameData uploaded = GameData::FromSaveStore(SIZES);
    const CloudUpload upload = CloudSave::FinishUpload(Answer(CloudSave::Upload(EMAIL, uploaded)));
    ASSERT_TRUE(upload.stored) << upload.message;
    // Read while the first install is still in use; the new directory starts without this code, as
    // the refused retrieval below shows.
    const std::string shown = CloudSave::RecoveryCodeShown();
    // Five groups of five characters and four separators: 25 + 4 = 29.
    ASSERT_EQ(shown.size(), 29u) << "five groups of five";

    UseInstall(root / "new-phone");
    // Asked before the code is entered, to show that knowing the address alone is not enough.
    const CloudRetrieval withoutCode = CloudSave::ReadRetrieval(Answer(CloudSave::Retrieve(EMAIL)));
    EXPECT_EQ(withoutCode.kind, eCloudReply::Refused) << withoutCode.message;
    ASSERT_TRUE(CloudSave::EnterRecoveryCode(shown));
    const CloudRetrieval retrieval = CloudSave::ReadRetrieval(Answer(CloudSave::Retrieve(EMAIL)));
    ASSERT_EQ(retrieval.kind, eCloudReply::Record) << retrieval.message;
    EXPECT_FALSE(retrieval.cloud.last_update.empty());
    ASSERT_TRUE(retrieval.record.Apply());

    // Compares every field of the record at once; the checks after it look at single values
    // through the game's own accessors, including items that were never bought.
    EXPECT_EQ(GameData::FromSaveStore(SIZES), uploaded);
    EXPECT_EQ(MoneyManager::Money(), 123456);
    EXPECT_TRUE(EasySaveManager::IsLiveryUnlocked(5));
    EXPECT_FALSE(EasySaveManager::IsLiveryUnlocked(4));
    EXPECT_TRUE(EasySaveManager::SDD_Unlocked());
    EXPECT_FALSE(EasySaveManager::SHD_Upgraded());

    // The new install uploads with the same code: no new one is issued.
    EasySaveManager::SetVelgUnlocked(3);
    // The record differs from the stored one by the velg just unlocked, so this goes through the
    // server's update path rather than creating a record.
    const CloudUpload again =
        CloudSave::FinishUpload(Answer(CloudSave::Upload(EMAIL, GameData::FromSaveStore(SIZES))));
    EXPECT_TRUE(again.stored) << again.message;
    EXPECT_FALSE(again.issuedCode);

    // Runs last, so it covers the log lines captured during both uploads and both retrievals.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(EMAIL), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(CloudSave::StoredCode()), std::string::npos) << line.text;
    }
}

// Tries to take over a record first with no code and then with a valid code of another address,
// and finally checks from the owner's install that nothing changed.
TEST_F(EndToEndTest, AnotherPlayersAddressWithoutItsCodeIsRefused) {
    UseInstall(root / "owner");
    BuyThings();
    const GameData owned = GameData::FromSaveStore(SIZES);
    ASSERT_TRUE(CloudSave::FinishUpload(Answer(CloudSave::Upload(EMAIL, owned))).stored);

    UseInstall(root / "stranger");
    GameData forged;
    forged.player_money = 999999999;
    forged.player_liveries = {1, 1, 1, 1, 1, 1};
    // This install has no code yet, so the server answers that one is required, not that it does
    // not match.
    const CloudUpload overwrite = CloudSave::FinishUpload(Answer(CloudSave::Upload(EMAIL, forged)));
    EXPECT_FALSE(overwrite.stored);
    EXPECT_TRUE(overwrite.refused);
    EXPECT_EQ(overwrite.body, "Recovery code required");
    const CloudRetrieval read = CloudSave::ReadRetrieval(Answer(CloudSave::Retrieve(EMAIL)));
    EXPECT_EQ(read.kind, eCloudReply::Refused);
    // Checked before the stranger uploads under their own address, while nothing should have been
    // written to this install.
    EXPECT_TRUE(engine::SaveStore::Entries().empty()) << "the stranger's save is untouched";

    // The stranger's own address is theirs, and their code opens nothing else.
    ASSERT_TRUE(CloudSave::FinishUpload(Answer(CloudSave::Upload("stranger@example.org", forged))).stored);
    // The stranger now holds a code of their own, so these two requests test a code that is real
    // but belongs to another record.
    EXPECT_EQ(CloudSave::ReadRetrieval(Answer(CloudSave::Retrieve(EMAIL))).kind, eCloudReply::Refused);
    EXPECT_FALSE(CloudSave::FinishUpload(Answer(CloudSave::Upload(EMAIL, forged))).stored);

    // Back in the owner's directory the code from the first upload is still stored, so it need not
    // be entered again.
    UseInstall(root / "owner");
    const CloudRetrieval mine = CloudSave::ReadRetrieval(Answer(CloudSave::Retrieve(EMAIL)));
    ASSERT_EQ(mine.kind, eCloudReply::Record) << mine.message;
    // Equality with the first upload shows that neither forged upload reached the record.
    EXPECT_EQ(mine.record, owned);
}

TEST_F(EndToEndTest, NoRecordYetIsDataNotFound) {
    UseInstall(root / "fresh");
    // The server answers this with status 200 and a plain text, so the client has to tell it from
    // a record by the body.
    const CloudRetrieval read = CloudSave::ReadRetrieval(Answer(CloudSave::Retrieve("nobody@example.org")));
    EXPECT_EQ(read.kind, eCloudReply::NotFound);
    EXPECT_EQ(read.message, "Data not found");
}

// Works without the fixture, the engine or a save store: requests are built with explicit server
// addresses and codes, which lets one player talk to two servers.
TEST(EndToEndTwoServers, ServersOnOnePostgresServeTheSamePlayers) {
    auto postgres = cloudtest::StartPostgres();
    if (!postgres) GTEST_SKIP() << cloudtest::MissingPostgres();
    const std::vector<std::string> arguments = {"--postgres", postgres->ConnectionString()};
    cloud::ServerProcess first(LINTAS_CLOUD_SERVER, arguments);
    cloud::ServerProcess second(LINTAS_CLOUD_SERVER, arguments);
    engine::HttpClient client;
    // Sends one request and polls until it is answered. The result is returned by value because
    // the operation ends with the lambda.
    const auto fetch = [&client](engine::HttpRequest request) {
        auto operation = client.Send(std::move(request));
        while (!operation->IsDone()) {
            client.WaitForReplies(std::chrono::milliseconds(100));
            client.Poll();
        }
        return operation->Result();
    };
    GameData record;
    record.player_money = 4242;
    record.player_velg = {1, 0, 1};
    const CloudUpload upload =
        CloudSave::ReadUpload(fetch(CloudSave::UploadRequest(first.Url("/upload"), EMAIL, record, "")));
    // Both are required here because the code is dereferenced in the next request.
    ASSERT_TRUE(upload.stored && upload.issuedCode) << upload.message;

    // The record was written through the first server and is read through the second, so it can
    // only come from the shared database.
    const CloudRetrieval elsewhere = CloudSave::ReadRetrieval(
        fetch(CloudSave::RetrieveRequest(second.Url("/retrieve"), EMAIL, *upload.issuedCode)));
    ASSERT_EQ(elsewhere.kind, eCloudReply::Record) << elsewhere.message;
    EXPECT_EQ(elsewhere.record, record);
    EXPECT_EQ(
        CloudSave::ReadRetrieval(fetch(CloudSave::RetrieveRequest(second.Url("/retrieve"), EMAIL, ""))).kind,
        eCloudReply::Refused);
    // The second server must also enforce a code that the first one issued.
    EXPECT_FALSE(
        CloudSave::ReadUpload(fetch(CloudSave::UploadRequest(second.Url("/upload"), EMAIL, GameData{}, "")))
            .stored);
    EXPECT_TRUE(first.Stop());
    EXPECT_TRUE(second.Stop());
}

} // namespace
