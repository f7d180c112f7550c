/*
 * Drains SDL's queue and passes each event through Handle, where listeners run before the app's
 * own answer to quit, focus and size events. Listeners are kept with an id in the order they were
 * added, and that id is the only handle for removing one.
 */
#include "app/EventPump.h"

#include "engine/core/Engine.h"
#include "engine/render/Application.h"
#include "engine/render/GraphicsDevice.h"

#include <SDL.h>

namespace app {

int EventPump::AddListener(Listener listener) {
    // The id advances only on return, so the first listener gets 1. Removal frees no id: after 1
    // and 2, removing 2 still makes the next one 3.
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
}

void EventPump::RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->id == id) {
            // Erasing invalidates the iterator, so the search must end here. An unknown id changes
            // nothing.
            listeners_.erase(it);
            return;
        }
}

int EventPump::Pump(engine::Engine& engine, engine::GraphicsDevice* device) {
    int count = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event, engine, device);
        ++count;
    }
    return count;
}

void EventPump::Handle(const SDL_Event& event, engine::Engine& engine, engine::GraphicsDevice* device) {
    // A listener may remove itself (or another) while it is called.
    const std::vector<Entry> snapshot = listeners_;
    // Walking the copy means a listener added during this event first hears the next one.
    for (const Entry& entry : snapshot)
        entry.listener(event);
    switch (event.type) {
    case SDL_QUIT:
        engine.RequestQuit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        engine::Application::SetFocused(false);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        engine::Application::SetFocused(true);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine::Application::SetFocused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine::Application::SetFocused(true);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // One resize can arrive as both events; syncing twice is harmless to the order here,
            // and a null device is skipped.
            if (device) device->SyncWindowSize();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            engine.RequestQuit();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

} // namespace app
