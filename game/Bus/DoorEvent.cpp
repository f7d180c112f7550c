/*
 * Pairs a raw event pointer with a weak reference to the zone that owns it. Invoke and
 * RemoveAllListeners reach the event through Get, which yields null once the zone is gone.
 */
#include "game/Bus/DoorEvent.h"

#include "engine/core/Component.h"

void DoorEvent::Set(engine::Component& zone, engine::SceneEvent<>& event) {
    zone_ = &zone;
    event_ = &event;
}

void DoorEvent::Clear() {
    zone_.Reset();
    event_ = nullptr;
}

engine::SceneEvent<>* DoorEvent::Get() const {
    return zone_ ? event_ : nullptr;
}

void DoorEvent::Invoke() const {
    if (const engine::SceneEvent<>* event = Get()) event->Invoke();
}

void DoorEvent::RemoveAllListeners() const {
    if (engine::SceneEvent<>* event = Get()) event->RemoveAllListeners();
}
