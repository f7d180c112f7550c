#pragma once
// The game's sound bank: every sound item the game plays, synthesised at
// start-up (a few tenths of a second, once per process) and registered
// with the sound toolkit under the names the game code uses. With the
// asset cache on, the first start keeps the synthesised clips on disk and
// later starts read them back (checked; a damaged file is made again).

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace content {

// Loop clips and tunes that play through audio sources rather than by name.
inline constexpr const char* CHILDREN_CHANT = "Bocah_Chant";
inline constexpr const char* CROSSING_BELL = "Train_Bell";
inline constexpr const char* ENGINE_LOOP = "Engine_Loop";
inline constexpr const char* ENGINE_STARTER = "Engine_Starter";
// "AI_Bimbaro-1" ... : the AI buses' own tunes.
inline constexpr const char* AI_BIMBARO_PREFIX = "AI_Bimbaro-";
// The engine speed the engine loop was made at (EngineSound::clipRpm).
float EngineLoopRpm();
int KlaksonCount();
int BimbaroCount();
int AiBimbaroCount();

// The asset cache's name and version of the bank: raise the version with
// any change to a recipe or to the list of items, so caches made before it
// are made again (a new build of the game makes them again anyway).
inline constexpr const char* SOUND_BANK_CACHE = "sound-bank";
inline constexpr std::uint32_t SOUND_BANK_VERSION = 1;

// Makes the bank on first use and registers every item with the sound
// toolkit (again after a toolkit reset; the clips are made only once).
void RegisterSoundBank();
const std::vector<engine::SoundItem>& SoundBankItems();
// Makes the whole bank afresh, bypassing the cache (for measuring).
std::vector<engine::SoundItem> MakeSoundBank();
// The bank from the asset cache when it holds a whole one, else
// synthesised (and stored, with the cache on).
std::vector<engine::SoundItem> LoadOrMakeSoundBank();
// The first clip of a bank item, for an audio source; null, with a logged
// error, for a name the bank does not have.
std::shared_ptr<const engine::AudioClip> SoundBankClip(const std::string& item);
// Every clip of the AI buses' tunes, in order.
std::vector<std::shared_ptr<const engine::AudioClip>> AiBimbaroClips();

} // namespace content
