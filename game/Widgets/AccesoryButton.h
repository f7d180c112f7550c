#pragma once
// The parts of a garage item button, for the garage to fill: what is
// clicked, its number or name, its picture, its highlight, its lock and a
// bumper's mesh. It does nothing by itself.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class MeshFilter;
class SceneObject;
class TextLabel;
class UiImage;
} // namespace engine

class OutlineElement;

class AccesoryButton : public engine::Component {
public:
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::TextLabel> label;
    engine::Ref<engine::UiImage> img;
    engine::Ref<OutlineElement> outlineElement;
    engine::Ref<engine::SceneObject> lockGO;
    engine::Ref<engine::MeshFilter> meshFilter;
};
