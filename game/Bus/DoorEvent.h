#pragma once
// The event the bus raises as its door opens: the boarding event of the
// stop or terminal that offered the door last, which the zone hands over
// with Set. Held weakly, through the zone that owns it: a stop unloaded
// with its map section leaves nothing behind, and the door then opens on
// no event at all instead of on freed memory.

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Component;
}

class DoorEvent {
public:
    // `event` is a member of `zone` (its OnBusStop).
    void Set(engine::Component& zone, engine::SceneEvent<>& event);
    void Clear();
    // The event, or null when none was handed over or its zone is gone.
    engine::SceneEvent<>* Get() const;
    engine::Component* Zone() const { return zone_.Get(); }

    void Invoke() const;
    // Drops the listeners code added (the stop's waiting passengers, the
    // terminal's trip end); those the scene wired stay.
    void RemoveAllListeners() const;

private:
    engine::Ref<engine::Component> zone_;
    engine::SceneEvent<>* event_ = nullptr;
};
