#pragma once
// Advertises another app of the studio's once per start: the popup shows
// unless that app is installed already or the player declined it for good
// (the stored setting under the app's id holds "never").

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class SceneObject;
}

class CrossPromotionManager : public engine::Component {
public:
    static constexpr const char* NEVER = "never";

    std::string bundleIDs;     // the promoted app's id (configuration)
    std::string playstoreLink; // the store's app-details link, to which the id is appended
    engine::Ref<engine::SceneObject> promotionPopup;

    void GoToStore();
    void NeverShow(bool b);

    void OnStart() override;
};
