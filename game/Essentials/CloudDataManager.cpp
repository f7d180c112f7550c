/*
 * Uploads and retrievals run as routines: each suspends on a CloudSave request, then turns the
 * result into labels, panels and state. The busy_ flag keeps them apart: callers check it before
 * starting one, and SetBusy raises it before the request and lowers it after the reply. A
 * retrieved record stays in cloudGameData, where CloudDetail waits for it and the cloud view reads
 * it.
 */
#include "game/Essentials/CloudDataManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Redaction.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/net/NetSystem.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "game/Essentials/CloudSave.h"
#include "game/Essentials/DataUI.h"
#include "game/Essentials/GooglePlayGameServices.h"
#include "game/Manager/EasySaveManager.h"

namespace {

bool Indonesian() {
    // The stored language value 1 selects Indonesian; a missing setting reads as 0 and gives
    // English.
    return engine::StoredSettings::GetInt(EasySaveManager::LOCALIZATION, 0) == 1;
}

std::string TryAgainText() {
    return Indonesian() ? "tap di sini untuk mencoba lagi" : "tap here to try again";
}

} // namespace

std::string CloudDataManager::Email() {
    return GooglePlayGameServices::PlayerEmail();
}

bool CloudDataManager::LoggedIn() {
    return GooglePlayGameServices::LoggedIn();
}

void CloudDataManager::Login() {
    if (GooglePlayGameServices* gpgs = GooglePlayGameServices::_Instance.Get())
        gpgs->Authenticate();
    else
        engine::Log::Warning("cloud: no game service in this scene to sign in with");
}

void CloudDataManager::OnCreate() {
    headers = {{"Accept", "*/*"},
               {"Accept-Encoding", "gzip, deflate"},
               {"Content-Type", "application/x-www-form-urlencoded"},
               {"User-Agent", "runscope/0.1"}};
}

void CloudDataManager::OnEnable() {
    // Read afresh each time the page is enabled, because the label holds only a copy of the code.
    ShowRecoveryCode();
}

void CloudDataManager::OnUpdate() {
    // Letters typed into a field (the recovery code has S, D and E in it) are no shortcuts.
    const engine::TextInput* input = recoveryCodeInput.Get();
    if ((input && input->IsFocused()) || !engine::Input::InputString().empty()) return;
    if (engine::Input::GetKeyDown(engine::eKey::S)) Save();
    // Retrieve does not test busy_ itself, so the check belongs here. Save makes its own check,
    // and the test request leaves the busy state alone.
    if (engine::Input::GetKeyDown(engine::eKey::D) && !busy_) StartRoutine(Retrieve(false));
    if (engine::Input::GetKeyDown(engine::eKey::E)) StartRoutine(Test());
}

void CloudDataManager::SetBusy(bool busy) {
    busy_ = busy;
    if (engine::SceneObject* spinner = loading.Get()) spinner->SetActive(busy);
    // Only the save button is disabled. The other ways to start a transfer rely on the busy_ check
    // in their own methods.
    if (engine::OpacityGroup* group = saveBtn.Get()) group->interactable = !busy;
}

void CloudDataManager::Status(const std::string& text) {
    if (engine::TextLabel* label = statusLabel.Get()) label->text = text;
}

void CloudDataManager::ShowRecoveryCode() {
    if (engine::TextLabel* label = recoveryCodeLabel.Get()) label->text = CloudSave::RecoveryCodeShown();
}

void CloudDataManager::EnterRecoveryCode(const std::string& typed) {
    if (CloudSave::EnterRecoveryCode(typed)) {
        Status(Indonesian() ? "Kode pemulihan disimpan." : "Recovery code saved.");
        ShowRecoveryCode();
        // Cleared without notifying, so that emptying the field is not reported as another edit. A
        // refused code stays in the field for the player to correct.
        if (engine::TextInput* input = recoveryCodeInput.Get()) input->SetTextWithoutNotify("");
    } else {
        Status(Indonesian() ? "Itu bukan kode pemulihan (25 huruf dan angka)."
                            : "That is not a recovery code (25 letters and digits).");
    }
}

// ---- upload ----

void CloudDataManager::Save() {
    // Sign-in is tested before busy_, so a signed-out player sees the popup even while a transfer
    // is running.
    if (!LoggedIn()) {
        if (engine::SceneObject* popup = notLoggedInPopup.Get()) popup->SetActive(true);
        return;
    }
    if (busy_) return;
    StartRoutine(Upload());
}

engine::Routine CloudDataManager::Upload() {
    const std::string email = Email();
    // Checked before SetBusy, so this early exit has no busy state to undo.
    if (email.empty()) {
        Status("The signed-in profile has no e-mail address for the cloud.");
        co_return;
    }
    // The save is captured before the wait; coins or items gained while the upload runs are not
    // part of it.
    const GameData data = GameData::FromSaveStore(garageSizes);
    engine::Log::Info("cloud: ", data.ToJson());
    SetBusy(true);
    auto upload = CloudSave::Upload(email, data);
    co_await engine::WaitFor(upload);
    const CloudUpload done = CloudSave::FinishUpload(upload->Result());
    // Lowered before the result is examined, so that success and failure both free the page.
    SetBusy(false);
    if (!done.stored) {
        engine::Log::Warning("cloud: ", done.message);
        Status(done.message);
        co_return;
    }
    engine::Log::Info("cloud: ", done.body, " Form upload complete!");
    Status(Indonesian() ? "Data tersimpan di cloud." : "Saved to the cloud.");
    ShowRecoveryCode();
}

// ---- retrieval ----

void CloudDataManager::Load() {
    if (!busy_) StartRoutine(Retrieve(true));
}

void CloudDataManager::TryAgain() {
    // The label's parent is the panel, so hiding it removes the message together with its
    // background.
    if (engine::TextLabel* label = tryAgainLabel.Get())
        if (engine::SceneObject* panel = label->Owner().Parent()) panel->SetActive(false);
    // Repeats the last kind of request: a failed Load is retried with applying, a failed look
    // without it.
    if (!busy_) StartRoutine(Retrieve(lastApply_));
}

engine::Routine CloudDataManager::Retrieve(bool apply) {
    // Recorded ahead of the early exits, so TryAgain knows the latest request even if it ended at
    // the sign-in check.
    lastApply_ = apply;
    if (!LoggedIn()) {
        if (engine::SceneObject* notice = notLoggedIn.Get()) notice->SetActive(true);
        co_return;
    }
    SetBusy(true);
    if (engine::SceneObject* notice = notLoggedIn.Get()) notice->SetActive(false);
    const std::string email = Email();
    auto retrieval = CloudSave::Retrieve(email);
    co_await engine::WaitFor(retrieval);
    CloudRetrieval read = CloudSave::ReadRetrieval(retrieval->Result());
    if (read.kind == eCloudReply::Record) {
        if (engine::TextLabel* label = playerEmailLabel.Get()) label->text = email;
        if (engine::TextLabel* label = lastUpdateLabel.Get())
            label->text = "last update: " + read.cloud.last_update;
        // Kept for the cloud view whether or not it is applied, and even if applying fails below.
        cloudGameData = read.record;
        SetBusy(false);
        if (apply) {
            // If the record cannot be applied, the page stays open with a message and no scene is
            // loaded.
            if (!read.record.Apply()) {
                Status(Indonesian() ? "Data cloud tidak dapat disimpan."
                                    : "The cloud's data could not be saved.");
                co_return;
            }
            // Starting over from the splash in Single mode unloads the current scene, so its
            // objects do not carry on with values read from the old save.
            engine::Engine::Current().Scenes().LoadAsync(SPLASH_SCENE, engine::eLoadSceneMode::Single);
        }
        co_return;
    }
    std::string message = read.message;
    // No record is an ordinary answer: it gets a text in the player's language and no warning in
    // the log. Other failures show the message from CloudSave as it stands and are logged.
    if (read.kind == eCloudReply::NotFound)
        message = Indonesian() ? "Tidak terdapat data dengan e-mail ini" : CloudSave::NOT_FOUND;
    else
        engine::Log::Warning("cloud: ", message);
    if (engine::TextLabel* label = tryAgainLabel.Get()) {
        label->text = message + "\n\n" + TryAgainText();
        if (engine::SceneObject* panel = label->Owner().Parent()) panel->SetActive(true);
    }
    SetBusy(false);
}

// ---- the two views ----

void CloudDataManager::GetDetail() {
    // Slot 0 shows the local save and slot 1 the cloud's copy, so the order in the array matters.
    if (DataUI* view = dataUI[0].Get()) view->Show(GameData::FromSaveStore(garageSizes));
}

void CloudDataManager::GetCloudDetail() {
    StartRoutine(CloudDetail());
}

engine::Routine CloudDataManager::CloudDetail() {
    // If a transfer is already running, no second one is started and the loop below waits for a
    // record.
    if (!busy_) StartRoutine(Retrieve(false));
    while (true) {
        // Checked before the first wait, so a record already held is shown at once. Otherwise it
        // is looked for once a second; a failed retrieval leaves the loop waiting, and a later
        // successful one ends it.
        if (cloudGameData) {
            if (DataUI* view = dataUI[1].Get()) view->Show(*cloudGameData);
            co_return;
        }
        co_await engine::WaitForSeconds(1.f);
    }
}

engine::Routine CloudDataManager::Test() {
    // A testURL set on the component takes precedence; an empty one falls back to the configured
    // address.
    auto test = engine::NetSystem::Send(
        CloudSave::TestRequest(testURL.empty() ? CloudEndpoints::FromConfig().testUrl : testURL));
    co_await engine::WaitFor(test);
    // The reference points into the request, which the local variable test keeps alive across this
    // use.
    const engine::HttpResult& result = test->Result();
    engine::Log::Info(result.Succeeded() ? result.body : "Error " + result.error);
}
