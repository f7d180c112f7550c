#pragma once
// The sound toolkit the game talks to: named sound items, played by name,
// stopped by name or by category, and one global mute over everything that
// sounds (toolkit items and audio sources alike).
//
// Items are registered once for the process; what is playing belongs to the
// current engine's AudioSystem. Without an AudioSystem, or without a sound
// device, the calls still check names and keep the mute, but play nothing.

#include "engine/audio/SoundItem.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {

class SoundToolkit {
public:
    // Adds or replaces the item of that name. An item without a name or
    // without a playable clip is refused with a logged error.
    static bool Register(SoundItem item);
    static void Unregister(const std::string& item);
    static void UnregisterAll();
    static const SoundItem* Find(const std::string& item);
    static std::vector<std::string> ItemNames();

    // Plays the item at its own volume, or at `volume` instead of it. A 3D
    // item played without a position sounds at the listener. An unknown item
    // logs `unknown sound item "<name>"` and plays nothing. True when a
    // sound started.
    static bool Play(const std::string& item);
    static bool Play(const std::string& item, float volume);
    static bool PlayAt(const std::string& item, const Vector3& position);
    static bool PlayAt(const std::string& item, const Vector3& position, float volume);

    // Every sound of the item (or category) falls silent at once.
    static void Stop(const std::string& item);
    static void StopCategory(const std::string& category);
    static void StopAll();
    static bool IsPlaying(const std::string& item);
    static bool IsCategoryPlaying(const std::string& category);

    // Global mute: everything falls silent at once and plays on unheard, so
    // unmuting brings back what is still playing. Kept across engines.
    static void SetMute(bool muted);
    static bool IsMuted();

private:
    static bool Start(const std::string& item, const float* volume, const Vector3* position);
};

} // namespace engine
