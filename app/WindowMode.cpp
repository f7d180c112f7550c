/*
 * Switches the SDL window between a window and desktop full screen. Start and Toggle both go
 * through Apply, which alone changes fullscreen_ and does so only after SDL agreed. Only Toggle
 * writes the setting, so starting with --fullscreen leaves the kept choice as it was.
 */
#include "app/WindowMode.h"

#include "content/ui/GameIcon.h"
#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/storage/StoredSettings.h"
#include "game/Manager/EasySaveManager.h"

#include <SDL.h>

namespace app {

bool WindowMode::Remembered() {
    // With nothing stored the default 0 means a window, as does any value but 1.
    return engine::StoredSettings::GetInt(EasySaveManager::FULLSCREEN, 0) == 1;
}

bool WindowMode::StartsFullscreen(bool asked) {
    return asked || Remembered();
}

void WindowMode::Start(bool asked) {
    ShowIcon();
    if (StartsFullscreen(asked)) Apply(true);
}

void WindowMode::ShowIcon() {
    auto* window = static_cast<SDL_Window*>(device_.NativeWindow());
    if (!window) return;
    // The same picture as the desktop's icon, painted at the size a title bar uses.
    engine::Image icon = content::GameIcon::Render(64);
    // The surface borrows the icon's pixels, so icon must outlive it. A row is four bytes a pixel:
    // 256 bytes at a width of 64.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.Bytes().data(), icon.Width(), icon.Height(), 32, icon.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface); // SDL copies the pixels
    SDL_FreeSurface(surface);
}

void WindowMode::Toggle() {
    // Apply has already updated fullscreen_, so the new mode is stored, and a failed switch stores
    // nothing.
    if (Apply(!fullscreen_)) engine::StoredSettings::SetInt(EasySaveManager::FULLSCREEN, fullscreen_ ? 1 : 0);
}

bool WindowMode::IsSwitchKey(const SDL_Event& event) {
    // The type is tested first because the key fields hold only for key events. Without the repeat
    // test, holding F11 would keep flipping the mode.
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
    // Syncs at once instead of waiting for the resize event to be pumped.
    device_.SyncWindowSize();
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    engine::Log::Info("window: ", fullscreen ? "full screen" : "a window", ", ", width, "x", height);
    return true;
}

} // namespace app
