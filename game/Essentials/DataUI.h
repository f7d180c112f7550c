#pragma once
// One side of the cloud page's comparison: what a record holds, as counts
// of unlocked items. Entry 0 of the page shows the local save, entry 1 the
// cloud's copy.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class TextLabel;
} // namespace engine

class GameData;

class DataUI : public engine::Component {
public:
    engine::Ref<engine::TextLabel> money;
    engine::Ref<engine::TextLabel> livery;
    engine::Ref<engine::TextLabel> klakson;
    engine::Ref<engine::TextLabel> velg;
    engine::Ref<engine::TextLabel> bumper;
    engine::Ref<engine::TextLabel> strobo;
    engine::Ref<engine::TextLabel> sdd;
    engine::Ref<engine::SceneObject> shdPlus; // the upgraded high-deck's marker

    // Money with thousands separators; horns count the tunes too, bumpers
    // the front and the rear; the double-decker's text is white when bought.
    void Show(const GameData& data);
};
