// The horns: plain horns ("Klakson-n"), the player's musical horn tunes
// ("Bimbaro-n") and the tunes the AI buses answer with.

#include "content/sounds/SoundRecipes.h"

namespace content::sounds {
namespace {

using synth::HornNote;
using synth::HornTimbre;
using synth::TuneStep;

// Note numbers, so that the melodies below read as music.
enum : int {
    EB4 = 63,
    E4 = 64,
    F4 = 65,
    FS4 = 66,
    G4 = 67,
    GS4 = 68,
    A4 = 69,
    AS4 = 70,
    B4 = 71,
    C5 = 72,
    D5 = 74,
    E5 = 76,
    F5 = 77,
    G5 = 79,
    A5 = 81,
    C6 = 84,
    D3 = 50,
    A3 = 57,
    CS4 = 61,
};

synth::Signal Finish(synth::Signal s, float peak) {
    synth::NormalizePeak(s, peak);
    synth::FadeEdges(s, 0.002f, 0.03f);
    return s;
}

// The electric horn of a car: a buzzing diaphragm, hardly any rise in pitch.
HornTimbre Electric() {
    HornTimbre t;
    t.scoop = 0.008f;
    t.squareMix = 0.75f;
    t.brightness = 6500.f;
    t.formant = 2400.f;
    t.drive = 2.6f;
    t.octaveLevel = 0.f;
    t.detuneCents = 3.f;
    t.attack = 0.008f;
    t.release = 0.03f;
    t.airNoise = 0.f;
    return t;
}

// A truck or coach air horn: brassy, with the rise of air filling the bell.
HornTimbre Air(float formant) {
    HornTimbre t;
    t.scoop = 0.07f;
    t.scoopTime = 0.05f;
    t.squareMix = 0.15f;
    t.brightness = 3600.f;
    t.formant = formant;
    t.drive = 1.5f;
    t.octaveLevel = 0.12f;
    t.attack = 0.03f;
    t.release = 0.07f;
    t.airNoise = 0.05f;
    return t;
}

// The bright trumpet set that plays tunes.
HornTimbre Tune() {
    HornTimbre t;
    t.scoop = 0.045f;
    t.squareMix = 0.25f;
    t.brightness = 5200.f;
    t.formant = 1700.f;
    t.drive = 1.8f;
    t.octaveLevel = 0.2f;
    t.detuneCents = 8.f;
    return t;
}

} // namespace

synth::Signal Klakson(int number) {
    switch (number) {
    case 1: // the classic two-note car horn, a major third
        return Finish(synth::RenderHorn({{FS4, 0, 0.62f}, {AS4, 0, 0.62f}}, Electric(), 101), 0.8f);
    case 2: // one deep air horn with its fifth
        return Finish(synth::RenderHorn({{D3, 0, 0.9f}, {A3, 0, 0.9f}}, Air(900.f), 102), 0.8f);
    case 3: // the three-trumpet chord of a long-distance truck
        return Finish(
            synth::RenderHorn({{CS4, 0, 1.0f}, {F4, 0.015f, 0.985f}, {GS4, 0.03f, 0.97f}}, Air(1300.f), 103),
            0.8f);
    case 4: { // a small car's double tap
        HornTimbre t = Electric();
        t.formant = 2900.f;
        return Finish(synth::RenderHorn(
                          {{E4, 0, 0.15f}, {GS4, 0, 0.15f}, {E4, 0.23f, 0.2f}, {GS4, 0.23f, 0.2f}}, t, 104),
                      0.75f);
    }
    case 5: { // the high-low coach horn
        HornTimbre t = Air(1600.f);
        t.scoop = 0.03f;
        return Finish(
            synth::RenderHorn(synth::LayOut({{A4, 1}, {E4, 1}, {A4, 1}, {E4, 1.6f}}, 240.f, 0.02f), t, 105),
            0.8f);
    }
    default:
        return {};
    }
}

// Tunes everybody knows, short enough for a horn: three to six notes each.
std::vector<TuneStep> BimbaroMelody(int number) {
    switch (number) {
    case 1:
        return {{G4, 0.5f}, {G4, 0.5f}, {G4, 0.5f}, {C5, 1.5f}, {E5, 2.5f}}; // La Cucaracha
    case 2:
        return {{G4, 1}, {C5, 1}, {E5, 1}, {G5, 2}, {E5, 1}, {G5, 4}}; // the "charge" bugle
    case 3:
        return {{E5, 1}, {C5, 1}, {D5, 1}, {G4, 2}}; // Westminster chimes
    case 4:
        return {{G4, 0.75f}, {G4, 0.25f}, {A4, 1}, {G4, 1}, {C5, 1}, {B4, 2}}; // Happy Birthday
    case 5:
        return {{G4, 0.5f}, {G4, 0.5f}, {G4, 0.5f}, {EB4, 3}}; // Beethoven's Fifth
    case 6:
        return {{C5, 1}, {D5, 1}, {E5, 1}, {C5, 1.5f}}; // Frere Jacques
    case 7:
        return {{G4, 1}, {C5, 0.75f}, {C5, 0.25f}, {C5, 2}}; // the bridal chorus
    case 8:
        return {{E5, 1}, {D5, 1}, {C5, 1}, {D5, 1}, {E5, 1}, {E5, 2}}; // Mary had a little lamb
    default:
        return {};
    }
}

float BimbaroTempo(int number) {
    static constexpr float TEMPO[BIMBARO_COUNT] = {210, 330, 140, 160, 200, 170, 110, 220};
    if (number < 1 || number > BIMBARO_COUNT) return 120.f;
    return TEMPO[number - 1];
}

synth::Signal Bimbaro(int number) {
    const auto notes = synth::LayOut(BimbaroMelody(number), BimbaroTempo(number));
    return Finish(synth::RenderHorn(notes, Tune(), 200 + static_cast<std::uint64_t>(number)), 0.8f);
}

synth::Signal AiBimbaro(int number) {
    HornTimbre t = Tune();
    t.formant = 1300.f;
    t.detuneCents = 11.f;
    t.brightness = 4200.f;
    std::vector<TuneStep> melody;
    float bpm = 210.f;
    switch (number) {
    case 1:
        melody = {{C5, 0.5f}, {E5, 0.5f}, {G5, 0.5f}, {E5, 0.5f}, {C5, 1.5f}};
        break;
    case 2:
        melody = {{G5, 0.5f}, {E5, 0.5f}, {G5, 0.5f}, {E5, 0.5f}, {C6, 2}};
        bpm = 200.f;
        break;
    case 3:
        melody = {{A4, 0.5f}, {C5, 0.5f}, {E5, 0.5f}, {A5, 2}};
        bpm = 190.f;
        break;
    default:
        return {};
    }
    return Finish(synth::RenderHorn(synth::LayOut(melody, bpm), t, 300 + static_cast<std::uint64_t>(number)),
                  0.8f);
}

} // namespace content::sounds
