/*
 * Keeps a process-wide list of enabled listeners; OnEnable and OnDisable edit it and Active reads
 * its last entry.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Enabled listeners, most recently enabled last.
std::vector<AudioListener*>& EnabledListeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

} // namespace

void AudioListener::OnEnable() {
    auto& listeners = EnabledListeners();
    // Erasing first keeps a listener enabled twice from being listed twice.
    std::erase(listeners, this);
    listeners.push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(EnabledListeners(), this);
}

AudioListener* AudioListener::Active() {
    const auto& listeners = EnabledListeners();
    return listeners.empty() ? nullptr : listeners.back();
}

} // namespace engine
