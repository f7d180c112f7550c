#pragma once
// One tip for the player on a waiting screen (the loading screen), picked
// at random and never the same twice running, in the current language; a
// language switch shows the same tip in the other language.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class TextLabel;
} // namespace engine

class TipsManager : public engine::Component {
public:
    static constexpr float FIRST_TIP_DELAY = 0.5f; // game seconds after it starts
    static constexpr const char* PREFIX = "Tips: ";

    std::vector<std::string> tipsEng;
    std::vector<std::string> tipsIndo;       // the same tips, in the same order
    engine::Ref<engine::SceneObject> tipsGO; // the tip's panel, shown with the first tip
    engine::Ref<engine::TextLabel> tipsLabel;
    int currentId = -1; // the tip shown; none yet

    void RandomTips();
    // Shows the current tip in language `id` (1 Indonesian, else English).
    void ShowTips(int id);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
};
