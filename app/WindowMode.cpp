#include "app/WindowMode.h"

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/storage/StoredSettings.h"
#include "game/Manager/EasySaveManager.h"

#include <SDL.h>

namespace app {

bool WindowMode::Remembered() {
    return engine::StoredSettings::GetInt(EasySaveManager::FULLSCREEN, 0) == 1;
}

bool WindowMode::StartsFullscreen(bool asked) {
    return asked || Remembered();
}

void WindowMode::Start(bool asked) {
    if (StartsFullscreen(asked)) Apply(true);
}

void WindowMode::Toggle() {
    if (Apply(!fullscreen_)) engine::StoredSettings::SetInt(EasySaveManager::FULLSCREEN, fullscreen_ ? 1 : 0);
}

bool WindowMode::IsSwitchKey(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_F11;
}

bool WindowMode::Apply(bool fullscreen) {
    auto* window = static_cast<SDL_Window*>(device_.NativeWindow());
    if (!window) return false;
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::Log::Warning("window: cannot switch to ", fullscreen ? "full screen" : "a window", ": ",
                             SDL_GetError());
        return false;
    }
    fullscreen_ = fullscreen;
    device_.SyncWindowSize();
    engine::Log::Info("window: ", fullscreen ? "full screen" : "a window");
    return true;
}

} // namespace app
