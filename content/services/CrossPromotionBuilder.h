#pragma once
// The cross promotion's popup: another app of the studio's, "GET IT"
// (its store page), "LATER", or "NO THANKS" (never again). The promoted
// app's id comes from the configuration ("links.promoted_app"; none, no
// popup) with the store's app-details prefix ("links.app_details").

namespace engine {
class SceneObject;
}

class CrossPromotionManager;

namespace content {

class CrossPromotionBuilder {
public:
    static constexpr const char* DEFAULT_APP_DETAILS = "https://play.google.com/store/apps/details?id=";

    static CrossPromotionManager* Build(engine::SceneObject& canvas);
};

} // namespace content
