/*
 * Forwards to one shared RandomStream, so integer and real draws advance the same sequence and an
 * added or reordered draw changes the ones after it.
 */
#include "engine/core/Random.h"

#include "engine/core/RandomStream.h"

namespace engine {
namespace {
RandomStream& Stream() {
    static RandomStream stream(0x4C494E544153ull); // "LINTAS"
    return stream;
}
} // namespace

void Random::Seed(std::uint64_t seed) {
    Stream().Seed(seed);
}

int Random::Range(int min, int max) {
    return Stream().Range(min, max);
}

float Random::Range(float min, float max) {
    return Stream().Range(min, max);
}

float Random::Value() {
    return Range(0.f, 1.f);
}

} // namespace engine
