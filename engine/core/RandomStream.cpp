#include "engine/core/RandomStream.h"

namespace engine {

std::uint64_t RandomStream::Below(std::uint64_t bound) {
    if (bound == 0) return 0;
    // Draws under `threshold` would make the low values one count more
    // likely than the others; 2^64 mod bound of them are thrown back.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t bits = NextBits();
        if (bits >= threshold) return bits % bound;
    }
}

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Below(span)));
}

float RandomStream::Range(float min, float max) {
    if (!(max > min)) return min;
    // A closed grid of 2^24 + 1 points, so that both ends can come up.
    constexpr std::uint64_t STEPS = 1ull << 24;
    const double t = static_cast<double>(Below(STEPS + 1)) / static_cast<double>(STEPS);
    return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * t);
}

float RandomStream::Unit() {
    // The top 24 bits: every value a float can hold exactly in [0, 1) at this spacing.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>(1ull << 24);
}

} // namespace engine
