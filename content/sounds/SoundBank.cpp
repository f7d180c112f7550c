/*
 * Builds the list of sound items from a table of entries, each naming the recipes that synthesise
 * its clips. LoadOrMakeSoundBank takes the clips from the asset cache if they match the table,
 * otherwise runs the recipes in parallel and stores the outcome when the cache is enabled. Clips
 * travel as a list parallel to the entries, matched by index, until ToItems joins the two.
 * SoundBankItems holds the finished list for the life of the process, and registration and lookup
 * by name both read from it.
 */
#include "content/sounds/SoundBank.h"

#include "content/cache/AssetCache.h"
#include "content/cache/AssetReader.h"
#include "content/cache/AssetWriter.h"
#include "content/sounds/SoundRecipes.h"
#include "engine/audio/SoundToolkit.h"
#include "engine/core/Log.h"

#include <functional>
#include <future>
#include <optional>
#include <span>

namespace content {
namespace {

using engine::eSoundPlacement;
using Recipe = std::function<synth::Signal()>;

// One row of the table. Rows are initialised by position, so the order of the fields matters.
// Synthesise runs the recipes; ToItems copies the other fields to the engine's item.
struct Entry {
    std::string name;
    std::string category;
    float volume;
    bool loop;
    eSoundPlacement placement;
    std::vector<Recipe> recipes; // one per clip
    // The 2D rows leave out both distances and so get these defaults; the 3D rows give their own.
    float minDistance = 2.f;
    float maxDistance = 300.f;
};

// Builds the table afresh on each call, in a fixed order. That order is also the order of the
// clips in a cache file, so moving, adding or renaming a row makes older files fail the checks in
// Deserialise.
std::vector<Entry> Entries() {
    using namespace sounds;
    const auto D2 = eSoundPlacement::TwoD;
    const auto D3 = eSoundPlacement::ThreeD;
    std::vector<Entry> e{
        {"Get_Money", "Money", 0.9f, false, D2, {GetMoney}},
        {"Use_Money", "Money", 0.9f, false, D2, {UseMoney}},
        {"Empty_Fuel", "Bus", 0.9f, false, D2, {EmptyFuel}},
        {"Bus_Door", "Bus", 1.f, false, D2, {BusDoor}},
        {"Bus_Brake", "Bus", 0.8f, false, D2, {BusBrake}},
        {"Spok2", "Bus", 0.8f, false, D2, {Spok}},
        {"Winker_1", "Sein", 0.7f, false, D2, {[] { return Winker(false); }}},
        {"Winker_2", "Sein", 0.7f, false, D2, {[] { return Winker(true); }}},
        {"Wiper_Up", "Wiper", 0.6f, false, D2, {[] { return Wiper(true); }}},
        {"Wiper_Down", "Wiper", 0.6f, false, D2, {[] { return Wiper(false); }}},
        {"Police_Peluit", "Police", 0.8f, false, D2, {PoliceWhistle}},
        {"Bocah_Cheer",
         "Bocah",
         1.f,
         false,
         D2,
         {[] { return ChildrenCheer(0); }, [] { return ChildrenCheer(1); }}},
        {"Thunder", "Weather", 1.f, false, D2, {[] { return Thunder(0); }, [] { return Thunder(1); }}},
        {"Rain", "Weather", 0.6f, true, D2, {Rain}},
        {"Camera_Click", "UI", 0.9f, false, D2, {CameraClick}},
        {"Button_OK", "UI", 0.8f, false, D2, {ButtonOk}},
        {CHILDREN_CHANT, "Bocah", 0.9f, true, D3, {ChildrenChant}, 3.f, 80.f},
        {CROSSING_BELL, "Train", 1.f, true, D3, {CrossingBell}, 5.f, 250.f},
        {ENGINE_LOOP, "Engine", 0.8f, true, D3, {EngineLoop}, 3.f, 150.f},
        {ENGINE_STARTER, "Engine", 0.8f, true, D3, {EngineStarter}, 3.f, 100.f},
    };
    // The number is captured by value because the recipe runs later, on another thread, when the
    // loop variable is gone. Numbers start at 1, giving "Klakson-1" to "Klakson-5".
    for (int i = 1; i <= KLAKSON_COUNT; ++i)
        e.push_back(
            {"Klakson-" + std::to_string(i), "Klakson", 1.f, false, D2, {[i] { return Klakson(i); }}});
    for (int i = 1; i <= BIMBARO_COUNT; ++i)
        e.push_back(
            {"Bimbaro-" + std::to_string(i), "Bimbaro", 1.f, false, D2, {[i] { return Bimbaro(i); }}});
    for (int i = 1; i <= AI_BIMBARO_COUNT; ++i)
        e.push_back({AI_BIMBARO_PREFIX + std::to_string(i),
                     "AIBimbaro",
                     1.f,
                     false,
                     D3,
                     {[i] { return AiBimbaro(i); }},
                     5.f,
                     300.f});
    return e;
}

using Clips = std::vector<std::vector<std::shared_ptr<const engine::AudioClip>>>; // per entry

// Names a clip after its item, adding a number from 1 only when there are several recipes:
// "Thunder" has two, so its clips are "Thunder#1" and "Thunder#2", while "Rain" stays "Rain".
// Deserialise compares against the same names.
std::string ClipName(const Entry& e, std::size_t clip) {
    return e.recipes.size() > 1 ? e.name + "#" + std::to_string(clip + 1) : e.name;
}

Clips Synthesise(const std::vector<Entry>& entries) {
    // Each clip is independent and seeded, so making them side by side
    // gives the same bank as making them one after another.
    std::vector<std::vector<std::future<synth::Signal>>> jobs(entries.size());
    // The async policy starts each recipe at once on a thread of its own; the default policy could
    // put the work off until get().
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (const Recipe& recipe : entries[i].recipes)
            jobs[i].push_back(std::async(std::launch::async, recipe));
    Clips clips(entries.size());
    // Results are collected in table order, whichever job finishes first, and get() waits for each
    // one. A null clip is skipped, so an item can end up with fewer clips than recipes.
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t c = 0; c < jobs[i].size(); ++c)
            if (auto clip = synth::ToClip(ClipName(entries[i], c), jobs[i][c].get()))
                clips[i].push_back(std::move(clip));
    return clips;
}

// The longest clip a cache file may claim: two minutes of stereo.
constexpr std::size_t MAX_CLIP_SAMPLES = std::size_t{synth::RATE} * 2 * 120;

// Writes the number of items, then for each its number of clips, and for each clip its name,
// channels, sample rate and samples. Deserialise reads the fields in this same order, so the two
// must change together.
std::vector<std::uint8_t> Serialise(const Clips& clips) {
    AssetWriter out;
    out.U32(static_cast<std::uint32_t>(clips.size()));
    for (const auto& item : clips) {
        out.U32(static_cast<std::uint32_t>(item.size()));
        for (const auto& clip : item) {
            out.Text(clip->Name());
            out.U32(static_cast<std::uint32_t>(clip->Channels()));
            out.U32(static_cast<std::uint32_t>(clip->SampleRate()));
            out.Floats(clip->Samples());
        }
    }
    return out.Data();
}

// The clips of a cache file, when it holds exactly what these entries make.
std::optional<Clips> Deserialise(std::span<const std::uint8_t> payload, const std::vector<Entry>& entries) {
    AssetReader in(payload);
    std::uint32_t count = 0;
    // The file's count must equal the table's before anything is matched by index.
    if (!in.U32(count) || count != entries.size()) return std::nullopt;
    Clips clips(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::uint32_t clipCount = 0;
        // Fewer clips than recipes is accepted, since Synthesise leaves out null ones; more cannot
        // belong to this table.
        if (!in.U32(clipCount) || clipCount > entries[i].recipes.size()) return std::nullopt;
        for (std::uint32_t c = 0; c < clipCount; ++c) {
            std::string name;
            std::uint32_t channels = 0, rate = 0;
            std::vector<float> samples;
            // The limit works out at 48000 * 2 * 120 = 11,520,000 floats for one clip, counted
            // over both channels.
            if (!in.Text(name) || !in.U32(channels) || !in.U32(rate) || !in.Floats(samples, MAX_CLIP_SAMPLES))
                return std::nullopt;
            // Catches a table that was reordered or renamed while its counts stayed the same.
            if (name != ClipName(entries[i], c)) return std::nullopt;
            auto clip = engine::AudioClip::FromFloat(std::move(name), std::move(samples),
                                                     static_cast<int>(channels), static_cast<int>(rate));
            if (!clip) return std::nullopt;
            clips[i].push_back(std::move(clip));
        }
    }
    // Leftover bytes mean the file holds something other than this table's clips, so the whole of
    // it is refused.
    if (!in.AtEnd()) return std::nullopt;
    return clips;
}

// Takes the clips by value so that they can be moved into the items. There must be one list of
// clips for each entry, in the same order.
std::vector<engine::SoundItem> ToItems(const std::vector<Entry>& entries, Clips clips) {
    std::vector<engine::SoundItem> items;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        engine::SoundItem item;
        item.name = e.name;
        item.category = e.category;
        item.volume = e.volume;
        item.loop = e.loop;
        item.placement = e.placement;
        item.minDistance = e.minDistance;
        item.maxDistance = e.maxDistance;
        item.clips = std::move(clips[i]);
        items.push_back(std::move(item));
    }
    return items;
}

// The two calls to Entries give equal tables, so the indexes of clips and entries still agree.
std::vector<engine::SoundItem> MakeItems() {
    return ToItems(Entries(), Synthesise(Entries()));
}

} // namespace

std::vector<engine::SoundItem> MakeSoundBank() {
    return MakeItems();
}

float EngineLoopRpm() {
    return sounds::ENGINE_LOOP_RPM;
}
int KlaksonCount() {
    return sounds::KLAKSON_COUNT;
}
int BimbaroCount() {
    return sounds::BIMBARO_COUNT;
}
int AiBimbaroCount() {
    return sounds::AI_BIMBARO_COUNT;
}

// A missing payload leads straight to synthesis, while one that Deserialise refuses logs a warning
// first.
std::vector<engine::SoundItem> LoadOrMakeSoundBank() {
    const std::vector<Entry> entries = Entries();
    if (auto payload = AssetCache::Load(SOUND_BANK_CACHE, SOUND_BANK_VERSION)) {
        if (auto clips = Deserialise(*payload, entries)) return ToItems(entries, std::move(*clips));
        engine::Log::Warning(
            "sound bank: the cached bank does not fit this game's items; synthesising it again");
    }
    Clips clips = Synthesise(entries);
    // Serialise has to run before the clips are moved into the items below. With the cache off,
    // the work of serialising is skipped too.
    if (AssetCache::Enabled()) AssetCache::Store(SOUND_BANK_CACHE, SOUND_BANK_VERSION, Serialise(clips));
    return ToItems(entries, std::move(clips));
}

// The static is initialised once, even if several threads arrive together, so the first caller
// waits for the bank to load or be made. The list never changes afterwards, and references to it
// stay valid until the process shuts down.
const std::vector<engine::SoundItem>& SoundBankItems() {
    static const std::vector<engine::SoundItem> items = LoadOrMakeSoundBank();
    return items;
}

void RegisterSoundBank() {
    for (const engine::SoundItem& item : SoundBankItems())
        engine::SoundToolkit::Register(item);
}

std::shared_ptr<const engine::AudioClip> SoundBankClip(const std::string& name) {
    // An item that exists but has no clips is passed over, and so ends in the same error and null
    // as an unknown name.
    for (const engine::SoundItem& item : SoundBankItems())
        if (item.name == name && !item.clips.empty()) return item.clips.front();
    engine::Log::Error("sound bank has no clip \"", name, "\"");
    return nullptr;
}

std::vector<std::shared_ptr<const engine::AudioClip>> AiBimbaroClips() {
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    // A tune without a clip leaves a null in its place, so index 0 still stands for "AI_Bimbaro-1"
    // and the later ones do not shift.
    for (int i = 1; i <= sounds::AI_BIMBARO_COUNT; ++i)
        clips.push_back(SoundBankClip(AI_BIMBARO_PREFIX + std::to_string(i)));
    return clips;
}

} // namespace content
