// The draws of a seeded run must be the same on every platform and build:
// a replay recorded on a desktop has to play the same on a phone built
// against another standard library. The golden hash below was taken once;
// a change to it means seeded runs no longer replay. (The same draws came
// out of a libc++ build, where std::uniform_int_distribution over the same
// engine gives other numbers than libstdc++'s.)

#include "engine/core/RandomStream.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <random>
#include <set>

namespace {

using engine::RandomStream;

constexpr int GOLDEN_FIRST[3] = {93, 30, 61};
constexpr std::uint64_t GOLDEN_HASH = 2790075098650343213ull;

struct Fnv1a {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    void Add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash ^= (value >> (8 * i)) & 0xffu;
            hash *= 0x100000001b3ull;
        }
    }
};

// Every kind of draw the game makes, interleaved as a run would make them.
std::uint64_t HashOfSeededDraws(RandomStream& stream) {
    Fnv1a h;
    for (int i = 0; i < 2000; ++i) {
        h.Add(static_cast<std::uint64_t>(stream.Range(-5, 17)));
        h.Add(static_cast<std::uint64_t>(stream.Range(INT_MIN, INT_MAX)));
        h.Add(std::bit_cast<std::uint32_t>(stream.Range(-3.f, 7.f)));
        h.Add(std::bit_cast<std::uint32_t>(stream.Unit()));
        h.Add(stream.Below(3486784401ull * 3486784401ull)); // 3^40: most draws near 2^63 are thrown back
    }
    return h.hash;
}

TEST(RandomStreamTest, ASeededRunGivesTheGoldenDraws) {
    // The engine under the stream is the standard's, whose output is fixed
    // bit for bit: its 10000th number is in the standard itself.
    std::mt19937_64 reference;
    reference.discard(9999);
    ASSERT_EQ(reference(), 9981545732273789042ull);

    RandomStream stream(20261224);
    const int first[] = {stream.Range(0, 100), stream.Range(0, 100), stream.Range(0, 100)};
    EXPECT_EQ(first[0], GOLDEN_FIRST[0]);
    EXPECT_EQ(first[1], GOLDEN_FIRST[1]);
    EXPECT_EQ(first[2], GOLDEN_FIRST[2]);
    EXPECT_EQ(HashOfSeededDraws(stream), GOLDEN_HASH);
}

TEST(RandomStreamTest, TheGameGeneratorIsTheSameStream) {
    RandomStream stream(77);
    engine::Random::Seed(77);
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(engine::Random::Range(-40, 40), stream.Range(-40, 40));
        ASSERT_EQ(std::bit_cast<std::uint32_t>(engine::Random::Range(1.f, 2.f)),
                  std::bit_cast<std::uint32_t>(stream.Range(1.f, 2.f)));
    }
}

TEST(RandomStreamTest, RangesKeepTheirBoundsAtTheExtremes) {
    struct Case {
        int min, max;
    };
    RandomStream stream(5);
    for (const Case c : {Case{INT_MIN, INT_MAX}, Case{INT_MIN, INT_MIN + 1}, Case{INT_MAX - 1, INT_MAX},
                         Case{-1, 0}, Case{7, 7}, Case{9, 3}}) {
        for (int i = 0; i < 200; ++i) {
            const int v = stream.Range(c.min, c.max);
            if (c.max <= c.min) {
                ASSERT_EQ(v, c.min);
            } else {
                ASSERT_GE(v, c.min);
                ASSERT_LT(v, c.max);
            }
        }
    }
    EXPECT_EQ(stream.Below(0), 0u);
    EXPECT_EQ(stream.Below(1), 0u);
    EXPECT_EQ(stream.Range(3.f, 3.f), 3.f);
    EXPECT_EQ(stream.Range(3.f, -3.f), 3.f);
    for (int i = 0; i < 1000; ++i) {
        const float f = stream.Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
        const float u = stream.Unit();
        ASSERT_GE(u, 0.f);
        ASSERT_LT(u, 1.f);
    }
}

TEST(RandomStreamTest, SmallRangesComeUpEvenly) {
    // A plain modulo of 64 bits would be fine here; this catches a mapping
    // that leaves values out or piles onto one end.
    RandomStream stream(99);
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i)
        ++counts[stream.Range(0, 6)];
    for (const int n : counts) {
        EXPECT_GT(n, 9400);
        EXPECT_LT(n, 10600);
    }
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(stream.Range(0, 2));
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

} // namespace
