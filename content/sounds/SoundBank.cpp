#include "content/sounds/SoundBank.h"

#include "content/sounds/SoundRecipes.h"
#include "engine/audio/SoundToolkit.h"
#include "engine/core/Log.h"

#include <functional>
#include <future>

namespace content {
namespace {

using engine::eSoundPlacement;
using Recipe = std::function<synth::Signal()>;

struct Entry {
    std::string name;
    std::string category;
    float volume;
    bool loop;
    eSoundPlacement placement;
    std::vector<Recipe> recipes; // one per clip
    float minDistance = 2.f;
    float maxDistance = 300.f;
};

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

std::vector<engine::SoundItem> MakeItems() {
    const std::vector<Entry> entries = Entries();
    // Each clip is independent and seeded, so making them side by side
    // gives the same bank as making them one after another.
    std::vector<std::vector<std::future<synth::Signal>>> jobs(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (const Recipe& recipe : entries[i].recipes)
            jobs[i].push_back(std::async(std::launch::async, recipe));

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
        for (std::size_t c = 0; c < jobs[i].size(); ++c) {
            const std::string clipName = jobs[i].size() > 1 ? e.name + "#" + std::to_string(c + 1) : e.name;
            if (auto clip = synth::ToClip(clipName, jobs[i][c].get())) item.clips.push_back(std::move(clip));
        }
        items.push_back(std::move(item));
    }
    return items;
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

const std::vector<engine::SoundItem>& SoundBankItems() {
    static const std::vector<engine::SoundItem> items = MakeItems();
    return items;
}

void RegisterSoundBank() {
    for (const engine::SoundItem& item : SoundBankItems())
        engine::SoundToolkit::Register(item);
}

std::shared_ptr<const engine::AudioClip> SoundBankClip(const std::string& name) {
    for (const engine::SoundItem& item : SoundBankItems())
        if (item.name == name && !item.clips.empty()) return item.clips.front();
    engine::Log::Error("sound bank has no clip \"", name, "\"");
    return nullptr;
}

std::vector<std::shared_ptr<const engine::AudioClip>> AiBimbaroClips() {
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    for (int i = 1; i <= sounds::AI_BIMBARO_COUNT; ++i)
        clips.push_back(SoundBankClip(AI_BIMBARO_PREFIX + std::to_string(i)));
    return clips;
}

} // namespace content
