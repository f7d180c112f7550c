#pragma once
// The window's event loop: every pending SDL event goes to the listeners
// (the input system connects here), then the pump itself answers what the
// app as a whole must: closing the window quits, the focus goes to
// engine::Application (the HUD pauses on it), a resize reaches the device.

#include <SDL_events.h>

#include <functional>
#include <vector>

namespace engine {
class Engine;
class GraphicsDevice;
} // namespace engine

namespace app {

class EventPump {
public:
    using Listener = std::function<void(const SDL_Event&)>;

    // Returns an id for RemoveListener. Listeners hear events in the order added.
    int AddListener(Listener listener);
    void RemoveListener(int id);

    // Handles every pending event; returns how many there were.
    int Pump(engine::Engine& engine, engine::GraphicsDevice* device);
    // What Pump does with one event (tests hand events in directly).
    void Handle(const SDL_Event& event, engine::Engine& engine, engine::GraphicsDevice* device);

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

} // namespace app
