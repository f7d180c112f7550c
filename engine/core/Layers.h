#pragma once
// The 32 object layers by name. What meets what is the physics layer's
// collision matrix; cameras and queries take masks of these bits.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;

class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr LayerMask ALL = 0xFFFFFFFFu;
    static constexpr int DEFAULT = 0;
    static constexpr int IGNORE_RAYCAST = 2;

    static void Define(int layer, std::string name);
    // -1 for an unknown name.
    static int FromName(std::string_view name);
    static const std::string& Name(int layer);
    static LayerMask Mask(std::initializer_list<std::string_view> names);
    static LayerMask Bit(int layer) { return layer >= 0 && layer < COUNT ? (1u << layer) : 0u; }
};

} // namespace engine
