// The lobby's cloud page as the player uses it, over the engine's network
// and the frame: signed in through the game service, it uploads, shows the
// recovery code, restores another install that typed the code in, and ends
// every retrieval (no record, a refusal, no server, a broken reply) with a
// message on the try-again panel, never stuck busy and never touching the
// save.

#include "engine/core/Config.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetSystem.h"
#include "engine/services/DesktopAdvertClock.h"
#include "engine/services/DesktopGameService.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "game/Essentials/CloudDataManager.h"
#include "game/Essentials/CloudSave.h"
#include "game/Essentials/DataUI.h"
#include "game/Essentials/GooglePlayGameServices.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/MoneyManager.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/testkit/TestOutput.h"
#include "tools/cloud-server/ServerProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Every install signs in with this one address, so two installs in a test are the same player. The
// first test also searches the log for it.
constexpr const char* EMAIL = "dewi.lestari@example.org";
// The page and the tests' own calls of GameData::FromSaveStore share these sizes, so the records
// they build can be compared.
const GarageSizes SIZES{6, 4, 3, 3, 4, 5, 6};

// What a test holds of one install. The pointers belong to the loaded scene, and the next Install
// unloads it, so a Page is not to be used after that.
struct Page {
    CloudDataManager* cloud = nullptr;
    engine::SceneObject* tryAgainPanel = nullptr;
};

// Runs the page in an engine without a window of its own test setup: a test names its endpoints,
// calls Install for a device, presses something on the page and calls Settle until the reply is
// in. Calling Install again with another name stands for a second device, with its own data
// directory under the same root.
class CloudPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = testkit::FreshDir(
            "CloudPageTest-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        engine::Config::Reset();
        // The root is fresh and nothing writes none.conf, so no settings from a configuration file
        // reach the test.
        engine::Config::Load(root / "none.conf");
        engine.AddSystem<engine::NetSystem>(engine::HttpClientConfig{});
        engine.Scenes().Register("Lobby", [](engine::SceneBuild&) {});
        // Splash is only a counter here. A finished restore restarts the game from it, so the
        // count tells whether a restore went through.
        engine.Scenes().Register("Splash", [this](engine::SceneBuild&) { ++splashLoads; });
        engine::DesktopAdvertClock::Clear();
    }
    void TearDown() override {
        // Scenes go first, so that the page's components are gone before the game service and the
        // stores they work with.
        engine.Scenes().UnloadAll();
        engine::GameService::Install(nullptr);
        engine::DesktopAdvertClock::Clear();
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
        engine::Config::Reset();
    }
    // Tests that talk to a server call this before Install, so the page finds its addresses from
    // its first frame on.
    void Endpoints(const std::string& upload, const std::string& retrieve) {
        engine::Config::Set("cloud.upload_url", upload);
        engine::Config::Set("cloud.download_url", retrieve);
    }

    // One install: its data directory, the lobby with the game service
    // signed in (or not) as the player, and the cloud page.
    Page Install(const std::string& name, bool signedIn = true) {
        // The old scene and both stores are let go before the data directory changes. Otherwise
        // the second install would still work on the files of the first, and a restore would prove
        // nothing.
        engine.Scenes().UnloadAll();
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
        engine::Paths::SetDataDir(root / name);
        engine.Scenes().Load("Lobby");
        engine::DesktopGameService::Options options;
        options.signIn = signedIn ? engine::DesktopGameService::eSignIn::Succeed
                                  : engine::DesktopGameService::eSignIn::Cancel;
        options.playerEmail = EMAIL;
        // With no delay in the service, the five frames below are enough for the sign-in to be
        // answered before the page is built.
        options.delay = 0.f;
        engine::GameService::Install(std::make_shared<engine::DesktopGameService>(options));
        engine::SceneObject::Create("GPGS")->AddComponent<GooglePlayGameServices>();
        Frames(5);

        Page page;
        engine::SceneObject* o = engine::SceneObject::Create("Cloud page");
        // The page stays inactive while its fields are filled in and is switched on only at the
        // end, so that it does not start with half of its labels missing.
        o->SetActive(false);
        CloudDataManager* cloud = o->AddComponent<CloudDataManager>();
        cloud->garageSizes = SIZES;
        auto label = [o](const char* n) {
            return engine::SceneObject::Create(n, o)->AddComponent<engine::TextLabel>();
        };
        cloud->playerEmailLabel = label("Email");
        cloud->lastUpdateLabel = label("Last update");
        cloud->statusLabel = label("Status");
        cloud->recoveryCodeLabel = label("Code");
        page.tryAgainPanel = engine::SceneObject::Create("Try again", o);
        page.tryAgainPanel->SetActive(false);
        cloud->tryAgainLabel =
            engine::SceneObject::Create("Text", page.tryAgainPanel)->AddComponent<engine::TextLabel>();
        cloud->loading = engine::SceneObject::Create("Loading", o);
        cloud->loading->SetActive(false);
        cloud->notLoggedIn = engine::SceneObject::Create("Not signed in", o);
        cloud->notLoggedIn->SetActive(false);
        cloud->notLoggedInPopup = engine::SceneObject::Create("Not signed in popup", o);
        cloud->notLoggedInPopup->SetActive(false);
        cloud->saveBtn = engine::SceneObject::Create("Controls", o)->AddComponent<engine::OpacityGroup>();
        // The order counts: index 0 is the view of the local save and index 1 the view of the
        // cloud record, and the tests read them by these numbers.
        for (std::size_t i = 0; i < 2; ++i) {
            engine::SceneObject* view = engine::SceneObject::Create(i ? "Cloud view" : "Local view", o);
            DataUI* ui = view->AddComponent<DataUI>();
            ui->money = engine::SceneObject::Create("Money", view)->AddComponent<engine::TextLabel>();
            ui->livery = engine::SceneObject::Create("Livery", view)->AddComponent<engine::TextLabel>();
            cloud->dataUI[i] = ui;
        }
        o->SetActive(true);
        page.cloud = cloud;
        return page;
    }

    // Frames until the page is no longer busy (a request is answered).
    void Settle(const CloudDataManager& cloud) {
        // Two frames before the first look at Busy let a request just asked for get going, and two
        // after the loop let the results of its reply reach the page.
        Frames(2);
        // The sleep gives the network and the server real time to work. Each pass takes at least a
        // millisecond, so a page that stays busy fails the check below after 30 seconds or more
        // instead of hanging the test.
        for (int frame = 0; frame < 30000 && cloud.Busy(); ++frame) {
            engine.Frame(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(cloud.Busy());
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(0.02);
    }

    std::filesystem::path root;
    engine::Engine engine;
    // Captures from the fixture's construction on, so the log of the sign-in and of both installs
    // can be searched at a test's end.
    engine::LogCapture log;
    int splashLoads = 0;
};

TEST_F(CloudPageTest, AnUploadRestoresIntoAnotherInstallThatTypedTheRecoveryCode) {
    cloud::ServerProcess server(LINTAS_CLOUD_SERVER, {"--db", (root / "records.db").string()});
    Endpoints(server.Url("/upload"), server.Url("/retrieve"));
    Page phone = Install("phone");
    EasySaveManager::SetLiveryUnlocked(4);
    EasySaveManager::SetKlaksonUnlocked(2);
    EasySaveManager::SetSHD_Upgraded(true);
    engine::SaveStore::SaveInt(MoneyManager::MONEY_KEY, 765432);
    // Taken while the phone's store is still open: FromSaveStore reads the current store, which is
    // the tablet's after the next Install.
    const GameData uploaded = GameData::FromSaveStore(SIZES);
    phone.cloud->Save();
    Settle(*phone.cloud);
    EXPECT_EQ(phone.cloud->statusLabel->text, "Saved to the cloud.");
    const std::string code = phone.cloud->recoveryCodeLabel->text;
    // Five groups of five characters and the four dashes between them make 29.
    ASSERT_EQ(code.size(), 29u) << "the code is on the page, in five groups";
    phone.cloud->GetDetail();
    EXPECT_EQ(phone.cloud->dataUI[0]->money->text, "765,432");

    Page tablet = Install("tablet");
    // The tablet has the right address but no code yet. The refusal must show on the panel and
    // must not restart the game.
    tablet.cloud->Load();
    Settle(*tablet.cloud);
    EXPECT_TRUE(tablet.tryAgainPanel->ActiveSelf()) << "without the code the record is refused";
    EXPECT_EQ(splashLoads, 0);
    std::string typed = code;
    // Lower case and stray spaces are what a player may type. The page must bring them back to the
    // form the phone showed, which the label check below compares.
    for (char& c : typed)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    tablet.cloud->EnterRecoveryCode(" " + typed + " ");
    EXPECT_EQ(tablet.cloud->recoveryCodeLabel->text, code);
    tablet.cloud->Load();
    Settle(*tablet.cloud);
    // The restart is a scene load, which needs some frames after the reply before the counter
    // moves.
    Frames(3);
    EXPECT_EQ(splashLoads, 1) << "the game starts again from the splash";
    EXPECT_EQ(GameData::FromSaveStore(SIZES), uploaded) << "garage and coins as uploaded";
    EXPECT_EQ(MoneyManager::Money(), 765432);
    // Client and server share nothing but the network here, so these are the game's own lines.
    // They cover the refused and the successful retrieval as well as the upload.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(EMAIL), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(code), std::string::npos) << line.text;
    }
    EXPECT_TRUE(server.Stop());
}

TEST_F(CloudPageTest, TheCloudViewFillsFromTheLastRecordAndOtherwiseWaits) {
    cloud::ServerProcess server(LINTAS_CLOUD_SERVER, {"--db", (root / "records.db").string()});
    Endpoints(server.Url("/upload"), server.Url("/retrieve"));
    Page page = Install("phone");
    engine::SaveStore::SaveInt(MoneyManager::MONEY_KEY, 4321);
    page.cloud->GetCloudDetail();
    Settle(*page.cloud);
    // Sixty frames are 1.2 seconds of game time, enough for a view that fills over several frames
    // to show something if it were going to.
    Frames(60);
    EXPECT_EQ(page.cloud->dataUI[1]->money->text, "") << "no record yet: the view stays empty";
    page.cloud->Save();
    Settle(*page.cloud);
    page.cloud->GetCloudDetail();
    Settle(*page.cloud);
    Frames(60);
    EXPECT_EQ(page.cloud->dataUI[1]->money->text, "4,321");
    EXPECT_EQ(page.cloud->playerEmailLabel->text, EMAIL);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the time after it open.
    EXPECT_EQ(page.cloud->lastUpdateLabel->text.rfind("last update: ", 0), 0u);
    // The next opening shows the earlier record at once, before any reply.
    page.cloud->dataUI[1]->money->text = "";
    // With the label blanked and the server gone, the amount can come only from the record kept
    // from the last reply. It is checked before any frame runs.
    server.Stop();
    page.cloud->GetCloudDetail();
    EXPECT_EQ(page.cloud->dataUI[1]->money->text, "4,321");
    // The request that call started still has to fail against the stopped server before the
    // fixture is taken down.
    Settle(*page.cloud);
}

// One reply to a retrieval and the message it must lead to. Language 1 expects the Indonesian
// texts, and 0 the English ones.
struct ReplyCase {
    const char* name;
    int status; // 0: no server at all
    const char* body;
    int language;
    const char* shown; // before the two line breaks
};

class CloudPageReplies : public CloudPageTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(CloudPageReplies, EndTheBusyStateWithAMessageAndLeaveTheSaveAlone) {
    const ReplyCase c = GetParam();
    nettest::LoopbackServer<> server;
    server.server.set_keep_alive_timeout(0);
    server.server.Post("/retrieve", [&c](const httplib::Request&, httplib::Response& res) {
        res.status = c.status;
        res.set_content(c.body, "text/plain");
    });
    server.Start();
    // Starting the server first yields a port that was free, and stopping it leaves that port with
    // nobody listening. The page then meets a refused connection, not a slow timeout.
    if (c.status == 0) {
        const std::string closed = server.Url("/retrieve");
        server.Stop();
        Endpoints(closed, closed);
    } else {
        Endpoints(server.Url("/upload"), server.Url("/retrieve"));
    }
    Page page = Install("phone");
    // Both values are written after Install, which moves the stores to this install's directory;
    // written earlier they would land elsewhere.
    engine::StoredSettings::SetInt(EasySaveManager::LOCALIZATION, c.language);
    engine::SaveStore::SaveInt(MoneyManager::MONEY_KEY, 500);
    // Taken after the coins are stored, so that any entry the failed retrieval adds or removes
    // changes the count.
    const auto before = engine::SaveStore::Entries();
    page.cloud->Load();
    Settle(*page.cloud);
    EXPECT_FALSE(page.cloud->loading->ActiveSelf());
    EXPECT_TRUE(page.cloud->saveBtn->interactable);
    ASSERT_TRUE(page.tryAgainPanel->ActiveSelf());
    const std::string tryAgain = c.language == 1 ? "tap di sini untuk mencoba lagi" : "tap here to try again";
    const std::string& text = page.cloud->tryAgainLabel->text;
    // The expected text is a prefix, so details after "HTTP 500" may vary. The two NoRecord cases
    // include the line breaks and so pin their whole message.
    EXPECT_EQ(text.rfind(c.shown, 0), 0u) << text;
    // The hint must be the very end of the text: "tap here to try again" has 21 characters, so
    // with its two line breaks the last 23 are compared.
    EXPECT_EQ(text.substr(text.size() - tryAgain.size() - 2), "\n\n" + tryAgain) << text;
    EXPECT_EQ(engine::SaveStore::Entries().size(), before.size());
    EXPECT_EQ(MoneyManager::Money(), 500);
    EXPECT_EQ(splashLoads, 0);
    EXPECT_FALSE(page.cloud->cloudGameData);
}

// "Data not found" comes with status 200, so the page has to tell it from a record by the body
// alone. BrokenRecord is valid JSON outside, but the player_data string inside holds text where
// the coins should be a number, so it fails one step later than NotJson. The names become part of
// the test names, which allow no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Replies, CloudPageReplies,
    ::testing::Values(
        ReplyCase{"NoRecord", 200, "Data not found", 0, "Data not found\n\n"},
        ReplyCase{"NoRecordIndonesian", 200, "Data not found", 1,
                  "Tidak terdapat data dengan e-mail ini\n\n"},
        ReplyCase{"NoServer", 0, "", 0, "Failed to connect to 127.0.0.1"},
        ReplyCase{"ServerError", 500, "boom", 0, "HTTP 500"},
        ReplyCase{"NotJson", 200, "<html>maintenance</html>", 0, "the cloud's reply could not be read"},
        ReplyCase{"BrokenRecord", 200, R"({"player_data":"{\"player_money\":\"lots\"}","last_update":"x"})",
                  0, "the cloud's record could not be read"},
        ReplyCase{"Refused", 403, "Recovery code required", 0,
                  "this address's cloud record needs its recovery code"}),
    [](const auto& info) { return std::string(info.param.name); });

// The two actions answer differently when signed out: Load shows the notice on the page, Save the
// popup. Neither may open the try-again panel, which is for requests that failed.
TEST_F(CloudPageTest, SignedOutThePageSaysSoAndSendsNothing) {
    Endpoints("http://127.0.0.1:9/upload", "http://127.0.0.1:9/retrieve");
    Page page = Install("phone", false);
    page.cloud->Load();
    Frames(3);
    EXPECT_TRUE(page.cloud->notLoggedIn->ActiveSelf());
    EXPECT_FALSE(page.cloud->Busy());
    page.cloud->Save();
    Frames(3);
    EXPECT_TRUE(page.cloud->notLoggedInPopup->ActiveSelf());
    EXPECT_FALSE(page.tryAgainPanel->ActiveSelf());
}

TEST_F(CloudPageTest, LettersTypedIntoTheCodeFieldAreNoShortcuts) {
    nettest::LoopbackServer<> server;
    server.server.set_keep_alive_timeout(0);
    // Atomic because the handler counts on a server thread while the test reads on its own.
    std::atomic<int> requests{0};
    server.server.Post(".*", [&requests](const httplib::Request&, httplib::Response& res) {
        ++requests;
        res.set_content("Data saved", "text/plain");
    });
    server.Start();
    Endpoints(server.Url("/upload"), server.Url("/retrieve"));
    auto& input = engine.AddSystem<engine::InputSystem>();
    Page page = Install("phone");
    engine::TextInput* field =
        engine::SceneObject::Create("Code input", &page.cloud->Owner())->AddComponent<engine::TextInput>();
    // The page has to know its field in order to tell typing from shortcuts.
    page.cloud->recoveryCodeInput = field;
    field->Focus();
    // Each press sends both a key and a text event, as a keyboard does, and is held over two
    // frames and released for two, so that it counts as a press of its own.
    for (engine::eKey key : {engine::eKey::S, engine::eKey::D, engine::eKey::E}) {
        input.InjectKey(key, true);
        input.InjectText("s");
        Frames(2);
        input.InjectKey(key, false);
        Frames(2);
    }
    Settle(*page.cloud);
    EXPECT_EQ(requests.load(), 0) << "typing a code sent nothing";
    // The counterpart to the check above: the same key without focus sends one request, so the
    // zero came from the focus and not from keys that never arrived.
    field->Blur();
    input.InjectKey(engine::eKey::S, true);
    Frames(2);
    input.InjectKey(engine::eKey::S, false);
    Settle(*page.cloud);
    EXPECT_EQ(requests.load(), 1) << "S alone is the upload's shortcut";
}

// No endpoints are set and no frame runs after the call, so the refusal has to come from the page
// itself, and nothing may be shown as the code.
TEST_F(CloudPageTest, ATypedCodeThatIsNoCodeIsRefusedOnThePage) {
    Page page = Install("phone");
    page.cloud->EnterRecoveryCode("not a code");
    EXPECT_EQ(page.cloud->statusLabel->text, "That is not a recovery code (25 letters and digits).");
    EXPECT_EQ(page.cloud->recoveryCodeLabel->text, "");
}

} // namespace
