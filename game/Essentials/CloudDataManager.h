#pragma once
// The lobby's cloud page: upload the garage and coins under the signed-in
// player's address, retrieve them (to look at, or to apply and restart the
// game from the splash), compare the local save with the cloud's copy, and
// show or enter the recovery code that guards the record.
//
// The page works only while the player is signed in to the game service;
// the address is the signed-in profile's. A retrieval always ends the busy
// state: with the record, or with a message and the try-again text on the
// try-again panel. Upload results are shown on the page's status line and
// logged. Keys: S uploads, D retrieves without applying, E sends the test
// request.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/Essentials/GameData.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class OpacityGroup;
class SceneObject;
class TextInput;
class TextLabel;
} // namespace engine

class DataUI;

class CloudDataManager : public engine::Component {
public:
    static constexpr const char* SPLASH_SCENE = "Splash";

    std::string uploadUrl;
    std::string downloadUrl;
    std::string testURL;
    std::optional<GameData> cloudGameData;
    std::array<engine::Ref<DataUI>, 2> dataUI;
    engine::Ref<engine::TextLabel> playerEmailLabel;
    engine::Ref<engine::TextLabel> lastUpdateLabel;
    engine::Ref<engine::TextLabel> tryAgainLabel;
    engine::Ref<engine::SceneObject> loading;
    engine::Ref<engine::SceneObject> notLoggedIn;
    engine::Ref<engine::SceneObject> notLoggedInPopup;
    engine::Ref<engine::OpacityGroup> saveBtn;
    std::map<std::string, std::string> headers;
    // The page's own lines: what an upload did, and the recovery code.
    engine::Ref<engine::TextLabel> statusLabel;
    engine::Ref<engine::TextLabel> recoveryCodeLabel;
    engine::Ref<engine::TextInput> recoveryCodeInput;
    // The garage's item counts, for reading its unlock keys.
    GarageSizes garageSizes;

    static std::string Email();
    static bool LoggedIn();
    bool Busy() const { return busy_; }

    void Save();
    void Load();
    void GetDetail();
    void GetCloudDetail();
    // The page's sign-in button: the address comes from the game service's profile.
    void Login();
    // The try-again panel's tap: hides it and asks again as last time.
    void TryAgain();
    // What the player typed as the recovery code.
    void EnterRecoveryCode(const std::string& typed);
    void ShowRecoveryCode();

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    engine::Routine Upload();
    engine::Routine Retrieve(bool apply);
    engine::Routine CloudDetail();
    engine::Routine Test();
    void SetBusy(bool busy);
    void Status(const std::string& text);

    bool busy_ = false;
    bool lastApply_ = false;
};
