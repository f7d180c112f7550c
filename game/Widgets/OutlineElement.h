#pragma once
// Marks an item of the garage as the one chosen: every item button and the
// two body buttons carry one, and the elements of a category share one
// highlight frame, which sits on whichever of them was chosen last.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <optional>

namespace engine {
class SceneObject;
}

enum class eGroupOutline {
    NONE = 0,
    LIVERY = 1,
    VELG = 2,
    KLAKSON = 3,
    BIMBARO = 4,
    FBUMPER = 5,
    RBUMPER = 6,
    STROBO = 7
};

class OutlineElement : public engine::Component {
public:
    engine::Ref<engine::SceneObject> outline; // the frame shared by the group
    eGroupOutline group = eGroupOutline::NONE;
    int id = -1;

    // Moves the group's frame behind this element's content and shows it.
    void SetActive();
    // Hides the group's frame.
    void Deactive();

    // The stored choice a group's frame belongs on; none for the tunes,
    // which are marked by their slots instead.
    static std::optional<int> SavedChoice(eGroupOutline group);

    // Reopening a list puts the frame back on the stored choice.
    void OnEnable() override;
};
