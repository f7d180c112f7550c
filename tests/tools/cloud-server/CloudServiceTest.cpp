// The cloud protocol against each record store: who may read and write a
// record, what every refusal says, and that the store keeps neither an
// address nor a code in the clear.

#include "tools/cloud-server/CloudService.h"

#include "game/Essentials/CloudData.h"
#include "game/Essentials/CloudRecoveryCode.h"
#include "tests/tools/cloud-server/Backends.h"
#include "tools/cloud-server/Secrets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>
#include <vector>

namespace {

using cloud::CloudService;
using cloud::ServiceReply;
using cloudtest::eBackend;

// The service gets this fixed text as its clock, so a record's last_update can be compared
// exactly.
constexpr const char* WHEN = "2026-12-24 08:00:00 UTC";
// Three valid records that differ in their coins, so a retrieval shows which upload the store
// holds.
const std::string A = R"({"player_money":10000,"player_liveries":[1,0]})";
const std::string B = R"({"player_money":25000,"player_liveries":[1,1],"player_velg":[1]})";
const std::string C = R"({"player_money":1})";

// Runs each test once per record store through the same CloudService, so both stores must give the
// same replies.
class CloudServiceTest : public ::testing::TestWithParam<eBackend> {
protected:
    void SetUp() override {
        // The name of a parameterized test holds a slash, as in "Name/Sqlite", so this becomes a
        // directory within a directory.
        dir = testkit::FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        if (GetParam() == eBackend::Sqlite) {
            store = std::make_unique<cloud::SqliteRecordStore>(dir / "records.db");
        } else {
            postgres = cloudtest::StartPostgres();
            // A skip in SetUp returns from it at once and keeps the test body from running, so the
            // empty store and service are not touched.
            if (!postgres) GTEST_SKIP() << cloudtest::MissingPostgres();
            store = std::make_unique<cloud::PostgresRecordStore>(postgres->ConnectionString(), 4);
        }
        service = std::make_unique<CloudService>(*store, [] { return std::string(WHEN); });
    }

    // Members are destroyed from the last to the first: the service before the store it refers to,
    // and the store before the PostgreSQL cluster it is connected to. Keep this order.
    std::filesystem::path dir;
    std::unique_ptr<cloud::ScratchPostgres> postgres;
    std::unique_ptr<cloud::RecordStore> store;
    std::unique_ptr<CloudService> service;
};

// A player's story, step by step: each step's request and the reply it
// must get. Codes are named: "" none, "own" the address's issued code,
// "ani" the other player's, anything else sent as written.
TEST_P(CloudServiceTest, OnlyTheHolderOfARecordsCodeReadsOrWritesIt) {
    // The member issues tells whether the reply must carry a new recovery code, which is so only
    // for the upload that claims an address.
    struct Step {
        const char* what;
        bool upload;
        std::string email;
        std::optional<std::string> data;
        std::string code;
        int status;
        std::string body; // the exact body; for a record, its player_data
        bool issues;
    };
    const std::string budi = "budi@example.org";
    const std::string ani = "ani@example.org";
    // The steps share one store and build on each other, so their order matters. The first upload
    // leaves A, the one with the typed code replaces it with B, and the later retrievals must
    // still give B after each group of refused uploads. The size cases go one byte over their
    // limits.
    const Step steps[] = {
        {"nothing stored yet", false, budi, std::nullopt, "", 200, "Data not found", false},
        {"the first upload claims the address", true, budi, A, "", 200, "Data saved", true},
        {"a second upload without the code", true, budi, B, "", 403, "Recovery code required", false},
        {"an upload with a made-up code", true, budi, B, "ZZZZZ-ZZZZZ-ZZZZZ-ZZZZZ-ZZZZZ", 403,
         "Recovery code does not match", false},
        {"an upload with text that is no code", true, budi, B, "not a code", 403,
         "Recovery code does not match", false},
        {"a retrieval without the code", false, budi, std::nullopt, "", 403, "Recovery code required", false},
        {"a retrieval with it", false, budi, std::nullopt, "own", 200, A, false},
        {"an upload with it, as typed", true, budi, B, "own-typed", 200, "Data saved", false},
        {"another player claims their own address", true, ani, C, "", 200, "Data saved", true},
        {"that player's code reads no other record", false, budi, std::nullopt, "ani", 403,
         "Recovery code does not match", false},
        {"nor writes one", true, budi, C, "ani", 403, "Recovery code does not match", false},
        {"the record is as its holder left it", false, budi, std::nullopt, "own", 200, B, false},
        {"data that is no record", true, budi, std::string(R"({"player_money":"lots"})"), "own", 400,
         "Data is not a valid record", false},
        {"no data", true, budi, std::nullopt, "own", 400, "Data required", false},
        {"data too large", true, budi, std::string(CloudService::MAX_DATA_BYTES + 1, ' '), "own", 413,
         "Data too large", false},
        {"still as its holder left it", false, budi, std::nullopt, "own", 200, B, false},
        {"no address", true, "", A, "", 400, "Email required", false},
        {"an address with a line break", false, "x\n@example.org", std::nullopt, "", 400,
         "Email holds a control character", false},
        {"an address too long", false, std::string(CloudService::MAX_EMAIL_BYTES + 1, 'a'), std::nullopt, "",
         400, "Email too long", false},
    };
    // Filled from the replies as the steps run, so "own" and "ani" work only after the step in
    // which that address was claimed.
    std::map<std::string, std::string> codes;
    for (const Step& step : steps) {
        std::optional<std::string> code;
        if (step.code == "own") {
            code = codes[step.email];
        } else if (step.code == "own-typed") {
            // The code as a player would type it: in groups and in lower case. The service has to
            // accept it as the same code.
            std::string typed = CloudRecoveryCode::Format(codes[step.email]);
            std::transform(typed.begin(), typed.end(), typed.begin(), [](char c) { return std::tolower(c); });
            code = typed;
        } else if (step.code == "ani") {
            code = codes[ani];
        } else if (!step.code.empty()) {
            code = step.code;
        }
        const ServiceReply reply =
            step.upload ? service->Upload(step.email, step.data, code) : service->Retrieve(step.email, code);
        EXPECT_EQ(reply.status, step.status) << step.what << ": " << reply.body;
        // Only a retrieved record comes as JSON. The stored data is a string inside it and must
        // come back exactly as uploaded, while other replies are compared as a whole.
        if (reply.contentType == "application/json") {
            const CloudDataRead read = CloudData::FromJson(reply.body);
            ASSERT_TRUE(read.data) << step.what;
            EXPECT_EQ(read.data->player_data, step.body) << step.what;
            EXPECT_EQ(read.data->last_update, WHEN) << step.what;
        } else {
            EXPECT_EQ(reply.body, step.body) << step.what;
        }
        EXPECT_EQ(!reply.issuedCode.empty(), step.issues) << step.what;
        if (!reply.issuedCode.empty()) {
            EXPECT_TRUE(CloudRecoveryCode::Normalize(reply.issuedCode)) << step.what;
            EXPECT_EQ(reply.body.find(reply.issuedCode), std::string::npos)
                << "the body is logged; never the code";
            // Later steps use the code just as the service issued it.
            codes[step.email] = reply.issuedCode;
        }
    }
    EXPECT_NE(codes[budi], codes[ani]);
}

TEST_P(CloudServiceTest, OfManyFirstUploadsAtOnceOneClaimsTheAddress) {
    constexpr int RACERS = 12;
    std::vector<ServiceReply> replies(RACERS);
    std::atomic<bool> go{false};
    std::vector<std::thread> racers;
    for (int i = 0; i < RACERS; ++i)
        racers.emplace_back([&, i] {
            // All threads wait here until the last one has been created, so that the uploads truly
            // overlap instead of running one after the other.
            while (!go)
                std::this_thread::yield();
            // Each thread writes only its own element of a vector that already has its full size,
            // so no lock is needed.
            replies[static_cast<std::size_t>(i)] = service->Upload("race@example.org", C, std::nullopt);
        });
    go = true;
    for (auto& racer : racers)
        racer.join();
    // With 12 racers, one reply must carry a code and the other 11 must be refused for lacking
    // one. Two claims would mean that two players each believe the address is theirs.
    int claimed = 0;
    for (const ServiceReply& reply : replies) {
        if (!reply.issuedCode.empty()) {
            ++claimed;
            EXPECT_EQ(reply.status, 200);
        } else {
            EXPECT_EQ(reply.status, 403);
            EXPECT_EQ(reply.body, CloudService::CODE_REQUIRED);
        }
    }
    EXPECT_EQ(claimed, 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, CloudServiceTest, ::testing::Values(eBackend::Sqlite, eBackend::Postgres),
                         cloudtest::BackendName);

// A file that cannot be opened gives an empty string.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(CloudStoreTest, KeepsNeitherTheAddressNorTheCodeInTheClear) {
    const auto dir = testkit::FreshDir("CloudStoreTest");
    std::string code;
    {
        // The block ends the service and the store before the files are read, so the search sees
        // what stays on disk.
        cloud::SqliteRecordStore store(dir / "records.db");
        CloudService service(store);
        code = service.Upload("budi.santoso@example.org", A, std::nullopt).issuedCode;
        ASSERT_FALSE(code.empty());
        ASSERT_EQ(service.Retrieve("budi.santoso@example.org", code).status, 200);
    }
    std::string everything;
    // Takes in whatever SQLite leaves beside the database as well, not just records.db.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        everything += Bytes(entry.path());
    // Shows that the search can find stored text at all; without it, the two checks for absence
    // would also pass on an empty directory.
    EXPECT_NE(everything.find("player_money"), std::string::npos) << "the record itself is there";
    EXPECT_EQ(everything.find("budi.santoso"), std::string::npos);
    EXPECT_EQ(everything.find(code), std::string::npos);
    // The hash is what the store holds in place of the code.
    EXPECT_NE(everything.find(cloud::Secrets::CodeHash(code)), std::string::npos);
}

} // namespace
