#pragma once
// The gauge shown over the bus while its tank fills at the pump: a fuel
// icon over a vertical bar on a dark plate, hidden until refilling starts.
// The plate's middle goes to the screen point over the bus.

namespace engine {
class SceneObject;
class UiImage;
} // namespace engine

namespace content {

class RefillGaugeBuilder {
public:
    struct Gauge {
        engine::SceneObject* plate = nullptr; // what is shown and placed
        engine::UiImage* fill = nullptr;      // its fill amount is the tank's fraction
    };
    static Gauge Build(engine::SceneObject& hud);
};

} // namespace content
