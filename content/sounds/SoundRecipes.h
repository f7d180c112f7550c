#pragma once
// How each sound of the bank is made. Every recipe is deterministic (its
// noise is seeded) and returns a finished signal: faded at its ends (or,
// for loops, continuous across the seam) and at its own loudness.

#include "content/sounds/HornVoice.h"
#include "content/sounds/Signal.h"

#include <vector>

namespace content::sounds {

// Horns: the single horns, the player's tunes and the AI buses' tunes.
synth::Signal Klakson(int number);   // 1..KLAKSON_COUNT
synth::Signal Bimbaro(int number);   // 1..BIMBARO_COUNT
synth::Signal AiBimbaro(int number); // 1..AI_BIMBARO_COUNT
std::vector<synth::TuneStep> BimbaroMelody(int number);
float BimbaroTempo(int number);
inline constexpr int KLAKSON_COUNT = 5;
inline constexpr int BIMBARO_COUNT = 8;
inline constexpr int AI_BIMBARO_COUNT = 3;

// The bus.
synth::Signal BusDoor();
synth::Signal BusBrake();
synth::Signal Spok();
synth::Signal Winker(bool second);
synth::Signal Wiper(bool up);
// A loop of the engine running at ENGINE_LOOP_RPM.
synth::Signal EngineLoop();
inline constexpr float ENGINE_LOOP_RPM = 800.f;
// A loop of the starter motor cranking the engine.
synth::Signal EngineStarter();

// The world.
synth::Signal PoliceWhistle();
synth::Signal ChildrenCheer(int variant);
synth::Signal ChildrenChant();
synth::Signal Thunder(int variant);
synth::Signal Rain();
synth::Signal CrossingBell();

// Money and interface.
synth::Signal GetMoney();
synth::Signal UseMoney();
synth::Signal EmptyFuel();
synth::Signal CameraClick();
synth::Signal ButtonOk();

} // namespace content::sounds
