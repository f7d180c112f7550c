#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator(0x4C494E544153ull); // "LINTAS"
    return generator;
}
} // namespace

void Random::Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // Draw on a closed grid so that both ends can come up.
    constexpr std::uint64_t STEPS = (1ull << 24);
    std::uniform_int_distribution<std::uint64_t> dist(0, STEPS);
    const double t = static_cast<double>(dist(Generator())) / static_cast<double>(STEPS);
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

float Random::Value() {
    return Range(0.f, 1.f);
}

} // namespace engine
