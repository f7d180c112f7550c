#pragma once
// The rating prompt over the trip result: rate now, later, or never. Each
// answer hands the back key back to `back`'s default (the pause in the
// drive). The store page link comes from the configuration
// ("links.store_page").

namespace engine {
class SceneObject;
}

class AndroidBackButtonHandler;
class RateManager;

namespace content {

class RatePromptBuilder {
public:
    static constexpr const char* DEFAULT_STORE_PAGE =
        "https://play.google.com/store/apps/details?id=org.lintas.bus";

    static RateManager* Build(engine::SceneObject& canvas, AndroidBackButtonHandler* back);
};

} // namespace content
