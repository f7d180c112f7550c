#pragma once
// The game's own graphics levels (0 low, 1 medium, 2 high) as scene
// objects: what stands only at low, what from medium up, what only at
// high. It shows the stored level's objects when enabled, and then
// follows every level the settings choose, the renderer's switches with it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class SceneObject;
}

class QualityManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> mediumObjectContainer; // from medium up
    std::vector<engine::Ref<engine::SceneObject>> highObjectContainer;   // high only
    std::vector<engine::Ref<engine::SceneObject>> lowOnly;               // on once low is chosen

    // Any level other than 1 and 2 counts as low. The low-only objects are
    // never switched off: they stay as the scene set them until low comes.
    void CheckQuality(int q);
    void ActivateLowOnly(bool b);
    void ActivateMedium(bool b);
    void ActivateHigh(bool b);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowLevel(int q);
};
