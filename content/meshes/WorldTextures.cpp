/*
 * Computes two small pictures pixel by pixel and wraps each in a texture. The image functions work
 * out a fresh picture at each call, while the texture functions run them once, on first use, and
 * hand out the same shared texture afterwards. The drops come from a number sequence with a fixed
 * seed, so the picture is the same on each run.
 */
#include "content/meshes/WorldTextures.h"

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content {

engine::Image WorldTextures::LightPool() {
    constexpr int SIZE = 64;
    engine::Image image(SIZE, SIZE, {255, 255, 255, 0});
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            // Pixel centres map to -1..1: x = 0 gives -0.984 and x = 63 gives 0.984, so the pool
            // is symmetrical.
            const float dx = (static_cast<float>(x) + 0.5f) / SIZE * 2.f - 1.f;
            const float dy = (static_cast<float>(y) + 0.5f) / SIZE * 2.f - 1.f;
            const float r2 = dx * dx + dy * dy;
            // The same fall-off a lamp's light has: (1 - r^2)^2.
            const float fall = r2 < 1.f ? (1.f - r2) * (1.f - r2) : 0.f;
            image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(fall * 255.f))});
        }
    return image;
}

engine::Image WorldTextures::Drops() {
    constexpr int SIZE = 256;
    engine::Image image(SIZE, SIZE, {200, 210, 220, 0});
    unsigned seed = 12345u;
    // A linear congruential generator that relies on unsigned wrap-around. The top 24 bits over
    // 2^24 give a value from 0 up to but not including 1, which a float holds exactly.
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int drop = 0; drop < 420; ++drop) {
        const float cx = next() * SIZE, cy = next() * SIZE;
        // The product of two draws favours small drops: radii run from 1.2 to just under 5.7 and
        // average about 2.3.
        const float radius = 1.2f + next() * next() * 4.5f;
        const int r = static_cast<int>(std::ceil(radius)) + 1;
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                const float d = std::sqrt(static_cast<float>(x * x + y * y)) / radius;
                if (d >= 1.f) continue;
                // Dark rim, bright fleck up and to the left: a lens of water.
                const float rim = engine::Math::Clamp01((d - 0.6f) / 0.4f);
                const float fleck = std::max(0.f, 1.f - std::hypot(static_cast<float>(x) / radius + 0.35f,
                                                                   static_cast<float>(y) / radius - 0.35f) *
                                                            3.f);
                // Drops crossing an edge carry on at the opposite one, so the picture tiles. SIZE
                // is added first because % keeps a negative sign: 2 - 5 + 256 gives 253.
                const int px = (static_cast<int>(cx) + x + SIZE) % SIZE;
                const int py = (static_cast<int>(cy) + y + SIZE) % SIZE;
                const float light = 0.55f + 0.45f * fleck - 0.35f * rim;
                const auto v = static_cast<std::uint8_t>(std::lround(engine::Math::Clamp01(light) * 255.f));
                // The fleck has faded out by d = 0.83, so alpha stays below 0.78 and needs no
                // clamp.
                const auto a =
                    static_cast<std::uint8_t>(std::lround((0.28f + 0.5f * rim + 0.3f * fleck) * 255.f));
                image.Set(px, py, {v, v, static_cast<std::uint8_t>(std::min(255, v + 12)), a});
            }
    }
    return image;
}

std::shared_ptr<engine::Texture> WorldTextures::LightPoolTexture() {
    static const std::shared_ptr<engine::Texture> texture = [] {
        auto t = engine::Texture::FromImage(LightPool());
        t->name = "Light pool";
        // The border pixels round to alpha 0, so clamping repeats clear pixels outside the pool.
        t->SetWrapMode(engine::eWrapMode::Clamp);
        return t;
    }();
    return texture;
}

std::shared_ptr<engine::Texture> WorldTextures::DropsTexture() {
    static const std::shared_ptr<engine::Texture> texture = [] {
        auto t = engine::Texture::FromImage(Drops());
        t->name = "Rain drops";
        return t;
    }();
    return texture;
}

} // namespace content
