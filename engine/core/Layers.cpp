/*
 * Keeps the layer names in one table indexed by layer number and turns names into numbers or mask
 * bits by searching it. The table is built on first use, so Define also works from another file's
 * static initialisers.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::COUNT>& Names() {
    static std::array<std::string, Layers::COUNT> names = [] {
        std::array<std::string, Layers::COUNT> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace

void Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= COUNT) {
        Log::Error("layer ", layer, " is out of range for \"", name, "\"");
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

int Layers::FromName(std::string_view name) {
    const auto& names = Names();
    // Unnamed slots are skipped, so an empty name gives -1 rather than the first free layer. If
    // two layers share a name, the lower number wins.
    for (int i = 0; i < COUNT; ++i)
        if (!names[static_cast<std::size_t>(i)].empty() && names[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}

const std::string& Layers::Name(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= COUNT) return none;
    return Names()[static_cast<std::size_t>(layer)];
}

LayerMask Layers::Mask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (auto name : names) {
        const int layer = FromName(name);
        if (layer < 0) Log::Warning("unknown layer \"", name, "\" in a mask");
        // Bit(-1) is 0, so an unknown name adds nothing. "Water" and "UI", at 4 and 5 by default,
        // give 16 | 32 = 48.
        mask |= Bit(layer);
    }
    return mask;
}

} // namespace engine
