#include "game/Bus/SeinSound.h"

#include "engine/audio/SoundToolkit.h"

namespace {

// Both sides flash in step under the hazard lights: one relay, one click,
// rather than two clicks laid over each other.
void Click(const char* item) {
    engine::SoundToolkit::Stop(item);
    engine::SoundToolkit::Play(item);
}

} // namespace

void SeinSound::OnCreate() {
    RegisterOperation("Winker1", &SeinSound::Winker1);
    RegisterOperation("Winker2", &SeinSound::Winker2);
}

void SeinSound::Winker1() {
    Click(WINKER_1);
}

void SeinSound::Winker2() {
    Click(WINKER_2);
}
