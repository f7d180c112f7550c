/*
 * Draws each picture pixel by pixel from the pixel's coordinates and fixed seeds, with no stored
 * random state, so results don't depend on the order of calls. Hash gives independent grain per
 * pixel, TileNoise blends hashed lattice points into smooth noise, and Fractal adds up several
 * scales of it. Within a pixel the layers are painted in sequence and a later one replaces or
 * tints the earlier, so the order of the statements decides what lies on top.
 */
#include "content/meshes/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Color;
using engine::Color32;
using engine::Image;

namespace {

// The arithmetic is unsigned, so overflow wraps in a defined way and negative coordinates are
// accepted. The lowest 16 bits are scaled to 0 to 1, both ends included.
float Hash(int x, int y, unsigned seed) {
    unsigned h =
        static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
}

// The slope is zero at 0 and 1, so neighbouring noise cells join without a visible crease. An
// input of 0.25 gives about 0.156.
float Smooth(float t) {
    return t * t * (3.f - 2.f * t);
}

Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

Color Scale(const Color& c, float f) {
    return Color(c.r * f, c.g * f, c.b * f, c.a);
}

// Several octaves of wrapping noise; `size` is the picture's edge in pixels.
float Fractal(int x, int y, int size, unsigned seed, int octaves, int basePeriod) {
    // Each octave halves the strength and doubles the period, which stays a whole number so that
    // every layer repeats at the picture's edge. With size 256 and basePeriod 4, the cells are 64,
    // 32 and 16 pixels wide.
    float sum = 0.f, weight = 0.f, amp = 1.f;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        const float fx = static_cast<float>(x) / static_cast<float>(size) * static_cast<float>(period);
        const float fy = static_cast<float>(y) / static_cast<float>(size) * static_cast<float>(period);
        sum += ProceduralTextures::TileNoise(fx, fy, period, seed + static_cast<unsigned>(o) * 101u) * amp;
        weight += amp;
        amp *= 0.5f;
        period *= 2;
    }
    // Dividing by the summed weights (1.75 for three octaves) keeps the result in 0 to 1. At least
    // one octave is required, or this is 0 / 0.
    return sum / weight;
}

} // namespace

float ProceduralTextures::TileNoise(float x, float y, int period, unsigned seed) {
    // Rounds down rather than towards zero, so the fractions stay in 0 to 1 for negative
    // coordinates too.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float tx = Smooth(x - static_cast<float>(x0)), ty = Smooth(y - static_cast<float>(y0));
    // Adding the period handles the negative remainders of C++: with period 4, -1 becomes 3 and 4
    // becomes 0. The last cell thus blends towards the first column, which closes the seam. The
    // period must be positive.
    auto W = [period](int v) { return ((v % period) + period) % period; };
    const float a = Hash(W(x0), W(y0), seed), b = Hash(W(x0 + 1), W(y0), seed);
    const float c = Hash(W(x0), W(y0 + 1), seed), d = Hash(W(x0 + 1), W(y0 + 1), seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

Image ProceduralTextures::Asphalt() {
    const int size = 256;
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float grain = Hash(x, y, 11);
            const float patch = Fractal(x, y, size, 12, 3, 4);
            float v = 0.25f + 0.05f * (patch - 0.5f) + 0.045f * (grain - 0.5f);
            // The hash is spread evenly, so about 1.5 % of the pixels pass.
            if (Hash(x, y, 13) > 0.985f) v += 0.06f; // light aggregate
            // Faint tyre polish along the lanes' wheel tracks.
            const float across = static_cast<float>(x) / size;
            // A bell curve centred at 0.3 that drops to 1/e about 0.11 away. Both tracks have
            // almost faded out at the picture's edges, so they leave no visible seam.
            v += 0.012f * std::exp(-std::pow((across - 0.3f) * 9.f, 2.f));
            v += 0.012f * std::exp(-std::pow((across - 0.75f) * 9.f, 2.f));
            image.Set(x, y, Color32::From(Color(v, v, v * 1.04f)));
        }
    return image;
}

Image ProceduralTextures::KerbStripes() {
    const int w = 64, h = 16;
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool white = x >= w / 2;
            // Each stone has its joint on its left edge only, so a repeated picture shows one
            // joint pixel between stones, not two.
            const bool joint = x == 0 || x == w / 2;
            const float n = 0.04f * (Hash(x, y, 21) - 0.5f);
            Color c = white ? Color(0.88f + n, 0.88f + n, 0.85f + n) : Color(0.1f + n, 0.1f + n, 0.11f + n);
            if (joint) c = Color(0.35f, 0.35f, 0.34f);
            image.Set(x, y, Color32::From(c));
        }
    return image;
}

Image ProceduralTextures::Paving() {
    const int size = 128, blocks = 6;
    const int cell = size / blocks;
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int row = y / cell;
            // Every other row shifts by half a block: a running bond.
            const int xs = (x + (row % 2) * cell / 2) % size;
            const int col = xs / cell;
            const int bx = xs % cell, by = y % cell;
            const bool mortar = bx < 1 || by < 1;
            // Hashed by block instead of by pixel, so a block has one tone, which picks its colour
            // and also its brightness. A tone of 0.8 gives the reddish colour at a base factor of
            // 1.016.
            const float tone = Hash(col, row, 31);
            Color c = tone > 0.7f ? Color(0.62f, 0.52f, 0.47f) : Color(0.66f, 0.65f, 0.62f);
            c = Scale(c, 0.92f + 0.12f * tone + 0.05f * (Hash(x, y, 32) - 0.5f));
            if (mortar) c = Color(0.42f, 0.41f, 0.39f);
            image.Set(x, y, Color32::From(c));
        }
    return image;
}

Image ProceduralTextures::Grass() {
    const int size = 128;
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float n = Fractal(x, y, size, 41, 4, 4);
            const float blade = Hash(x, y, 42);
            Color c = Mix(Color(0.23f, 0.36f, 0.15f), Color(0.36f, 0.47f, 0.2f), n);
            // Dry patches appear only where this second noise exceeds 0.62, and grow stronger from
            // there: 0.72 mixes in 20 %.
            c = Mix(c, Color(0.45f, 0.43f, 0.3f),
                    std::max(0.f, (Fractal(x, y, size, 43, 2, 2) - 0.62f) * 2.f));
            c = Scale(c, 0.92f + 0.16f * blade);
            image.Set(x, y, Color32::From(c));
        }
    return image;
}

Image ProceduralTextures::Facade() {
    const int size = 128;
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // y = 0 is the top row; the floor's slab sits at the bottom.
            const float u = (static_cast<float>(x) + 0.5f) / size,
                        v = 1.f - (static_cast<float>(y) + 0.5f) / size;
            Color c = Scale(Color(0.94f, 0.93f, 0.9f), 0.96f + 0.06f * Hash(x, y, 51));
            if (v < 0.08f) c = Color(0.8f, 0.79f, 0.76f); // slab edge
            const bool window = u > 0.14f && u < 0.86f && v > 0.3f && v < 0.86f;
            // The frame is the window widened by 0.02 on each side. Its lowest strip is covered by
            // the sill, which is painted last.
            const bool frame = u > 0.12f && u < 0.88f && v > 0.28f && v < 0.88f;
            if (frame && !window) c = Color(0.55f, 0.56f, 0.58f);
            if (window) {
                // Tinted glass, brighter towards the top where it mirrors the sky.
                const float sky = (v - 0.3f) / 0.56f;
                c = Mix(Color(0.12f, 0.17f, 0.24f), Color(0.42f, 0.55f, 0.66f), sky * 0.8f);
                if (std::abs(u - 0.5f) < 0.012f) c = Color(0.5f, 0.5f, 0.52f); // mullion
                // Integer division gives each 4 by 4 pixel square one hash, so about 7 % of the
                // squares light up as a whole.
                if (Hash(x / 4, y / 4, 52) > 0.93f) c = Scale(c, 1.25f);
            }
            if (v > 0.26f && v < 0.3f && u > 0.1f && u < 0.9f) c = Color(0.7f, 0.7f, 0.68f); // sill
            image.Set(x, y, Color32::From(c));
        }
    return image;
}

Image ProceduralTextures::TowerGlass() {
    const int size = 128;
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / size,
                        v = 1.f - (static_cast<float>(y) + 0.5f) / size;
            const float reflect = 0.5f + 0.5f * std::sin(u * 3.1f + v * 1.3f);
            // The two weights add up to 0.95, so the mix stays short of its clamp.
            Color c = Mix(Color(0.2f, 0.3f, 0.38f), Color(0.52f, 0.66f, 0.76f), reflect * 0.7f + v * 0.25f);
            if (v < 0.16f) c = Color(0.32f, 0.36f, 0.4f);  // spandrel at the slab
            if (x % 32 < 2) c = Color(0.6f, 0.62f, 0.64f); // mullions
            // Matches only the top two rows of a picture this high, and crosses the mullions in
            // the same colour.
            if (y % 128 < 2) c = Color(0.6f, 0.62f, 0.64f);
            image.Set(x, y, Color32::From(c));
        }
    return image;
}

} // namespace content
