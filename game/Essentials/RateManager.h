#pragma once
// Asks the player to rate the game after trips until they agree. The trip
// result calls Check(); the popup comes back after every trip result until
// the answer is "Already" (stored setting "Rate"), so "Never" and "Later"
// do not stop it. While the popup is up the back key declines.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Button;
class SceneObject;
} // namespace engine

class RateManager : public engine::Component {
public:
    static constexpr const char* ALREADY = "Already";
    static constexpr const char* NEVER = "Never";
    static constexpr const char* LATER = "Later";
    static constexpr int rateLimit = 5;

    static inline engine::Ref<RateManager> Instance;
    engine::Ref<engine::SceneObject> ratePopup;
    int rateCounter = 0;
    std::string androidLink; // the game's store page (configuration)
    std::string appstoreLink;
    engine::Ref<engine::Button> noButton;

    static void Check();
    void Ask();
    void Agree();
    void Never();
    void Later();
    void CountingDown(int i);

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Hide();
};
