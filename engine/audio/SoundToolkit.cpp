/*
 * Keeps one process-wide table of sound items plus the mute flag, and turns calls by name into
 * calls on the current engine's AudioSystem. The Play and PlayAt overloads all go through Start,
 * which looks the item up and hands it on with an optional volume and position. Stopping and
 * asking what plays skip the table and pass the name straight to the AudioSystem, so they still
 * reach sounds whose item has since been unregistered.
 */
#include "engine/audio/SoundToolkit.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

struct ToolkitState {
    std::map<std::string, SoundItem> items;
    bool muted = false;
};

ToolkitState& State() {
    // Built on the first call, so other static initialisers can already register items.
    static ToolkitState state;
    return state;
}

} // namespace

bool SoundToolkit::Start(const std::string& name, const float* volume, const Vector3* position) {
    const SoundItem* item = Find(name);
    if (!item) {
        Log::Warning("unknown sound item \"", name, "\"");
        return false;
    }
    AudioSystem* system = AudioSystem::Current();
    if (!system) return false;
    // A null pointer, not a special number, means "no volume given", so an explicit 0 is passed on
    // as 0.
    return system->PlayItem(*item, volume ? *volume : item->volume, position);
}

bool SoundToolkit::Register(SoundItem item) {
    if (item.name.empty()) {
        Log::Error("sound item without a name was not registered");
        return false;
    }
    // Nulls go first, so a list of nothing but nulls counts as empty below and the channel check
    // can dereference every clip.
    std::erase(item.clips, nullptr);
    if (item.clips.empty()) {
        Log::Error("sound item \"", item.name, "\" has no clip and was not registered");
        return false;
    }
    // Only a warning: OpenAL does not position stereo buffers, but the item is still registered
    // and can be played.
    if (item.placement == eSoundPlacement::ThreeD) {
        for (const auto& clip : item.clips)
            if (clip->Channels() != 1)
                Log::Warning("sound item \"", item.name, "\": clip \"", clip->Name(),
                             "\" is stereo and will not be placed in the world");
    }
    item.volume = Math::Clamp01(item.volume);
    // The key needs its own copy, because the item moved into the map must keep its name.
    std::string name = item.name;
    State().items.insert_or_assign(std::move(name), std::move(item));
    return true;
}

// What is playing plays on: a voice keeps its own clip and names.
void SoundToolkit::Unregister(const std::string& item) {
    State().items.erase(item);
}

void SoundToolkit::UnregisterAll() {
    State().items.clear();
}

const SoundItem* SoundToolkit::Find(const std::string& item) {
    const auto& items = State().items;
    const auto found = items.find(item);
    // Points into the map: other registrations leave it valid, registering the same name again
    // changes what it shows, and unregistering the item makes it dangle.
    return found == items.end() ? nullptr : &found->second;
}

std::vector<std::string> SoundToolkit::ItemNames() {
    std::vector<std::string> names;
    for (const auto& [name, item] : State().items)
        names.push_back(name);
    return names;
}

bool SoundToolkit::Play(const std::string& item) {
    return Start(item, nullptr, nullptr);
}
bool SoundToolkit::Play(const std::string& item, float volume) {
    return Start(item, &volume, nullptr);
}
bool SoundToolkit::PlayAt(const std::string& item, const Vector3& position) {
    return Start(item, nullptr, &position);
}
bool SoundToolkit::PlayAt(const std::string& item, const Vector3& position, float volume) {
    return Start(item, &volume, &position);
}

void SoundToolkit::Stop(const std::string& item) {
    // The flag selects what the text is matched against: false for item names, true for
    // categories.
    if (AudioSystem* system = AudioSystem::Current()) system->StopWhere(false, item);
}

void SoundToolkit::StopCategory(const std::string& category) {
    if (AudioSystem* system = AudioSystem::Current()) system->StopWhere(true, category);
}

void SoundToolkit::StopAll() {
    if (AudioSystem* system = AudioSystem::Current()) system->StopAllItems();
}

bool SoundToolkit::IsPlaying(const std::string& item) {
    const AudioSystem* system = AudioSystem::Current();
    return system && system->ItemPlaying(false, item);
}

bool SoundToolkit::IsCategoryPlaying(const std::string& category) {
    const AudioSystem* system = AudioSystem::Current();
    return system && system->ItemPlaying(true, category);
}

void SoundToolkit::SetMute(bool muted) {
    // ApplyMute takes no argument, so the flag is stored before the call; without a system it is
    // simply kept.
    State().muted = muted;
    if (AudioSystem* system = AudioSystem::Current()) system->ApplyMute();
}

bool SoundToolkit::IsMuted() {
    return State().muted;
}

} // namespace engine
