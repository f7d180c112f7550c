// The coach's pieces fit the coach, whichever body: everything inside its
// measurements, the passenger door open on the kerb side (the left,
// Indonesia keeps left), the seats inside the body (on both decks of the
// double-decker, none on its stairs), steps leading in from the kerb, and
// texture coordinates in the regions their materials expect: the
// double-decker's two window bands both wear the livery's glass.

#include "content/meshes/BusMeshes.h"
#include "content/cache/AssetCache.h"
#include "content/meshes/BusTextures.h"
#include "content/meshes/PersonMesh.h"
#include "engine/core/Log.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <tuple>
#include <utility>

namespace {

using content::BusMeshes;
using content::BusShape;
using content::MeshData;
using engine::Vector3;

const BusShape shape;
const BusShape doubleDeck = BusShape::DoubleDecker();
const BusShape* const BODIES[] = {&shape, &doubleDeck};

const char* NameOf(const BusShape& s) {
    return s.DoubleDeck() ? "double-decker" : "high-deck";
}

TEST(BusMeshes, EveryPieceIsSound) {
    for (const BusShape* body : BODIES) {
        const BusShape& shape = *body;
        SCOPED_TRACE(NameOf(shape));
        const std::pair<const char*, MeshData> pieces[] = {
            {"shell", BusMeshes::Shell(shape)},
            {"interior", BusMeshes::Interior(shape)},
            {"seat", BusMeshes::Seat()},
            {"door", BusMeshes::DoorLeaf(shape)},
            {"tyre", BusMeshes::Tyre(shape)},
            {"rim", BusMeshes::RimFace(shape, 1.f)},
            {"head lamps", BusMeshes::HeadLamps(shape)},
            {"tail lamps", BusMeshes::TailLamps(shape)},
            {"signal lenses", BusMeshes::SignalLenses(shape)},
            {"signals", BusMeshes::SignalLamps(shape, true)},
            {"signal glow", BusMeshes::SignalGlow(shape, false)},
            {"flare", BusMeshes::LampFlare(shape, false)},
            {"mirrors", BusMeshes::CabinMirrors(shape)},
            {"wiper", BusMeshes::WiperArm()},
            {"strobe housing", BusMeshes::StrobeHousing()},
            {"strobe lamps", BusMeshes::StrobeLamps(true)},
            {"roof", shape.DoubleDeck() ? BusMeshes::DoubleDeckRoof(shape) : BusMeshes::HighDeckRoof(shape)},
            {"driver", content::PersonMesh::SeatedDriver()},
        };
        for (const auto& [name, mesh] : pieces) {
            EXPECT_GT(mesh.TriangleCount(), 0u) << name;
            const auto problems = mesh.Problems();
            EXPECT_TRUE(problems.empty()) << name << ": " << (problems.empty() ? "" : problems.front());
        }
        for (const auto& bumpers : {BusMeshes::FrontBumpers(shape), BusMeshes::RearBumpers(shape)}) {
            EXPECT_GE(bumpers.size(), 3u) << "the garage offers three of each at least";
            for (const auto& m : bumpers)
                EXPECT_TRUE(m.Problems().empty());
        }
    }
}

TEST(BusMeshes, ShellHasTheCoachsSizeWithOnlyMirrorsSticking_out) {
    for (const BusShape* body : BODIES) {
        const BusShape& shape = *body;
        SCOPED_TRACE(NameOf(shape));
        const MeshData shell = BusMeshes::Shell(shape);
        const Vector3 mn = shell.Min(), mx = shell.Max();
        EXPECT_NEAR(mx.y, shape.height, 0.01f);
        EXPECT_GT(mn.y, 0.3f) << "nothing drags on the road";
        EXPECT_NEAR(mn.z, shape.Rear(), 0.01f);
        // Only the mirrors on their arms reach past the nose and the sides.
        EXPECT_LT(mx.z, shape.Front() + 0.8f);
        EXPECT_LT(mx.x, shape.HalfWidth() + 0.35f);
        EXPECT_GT(mn.x, -shape.HalfWidth() - 0.35f);
        // The mirrors hang where the driver sees them: beside his eyes, not over the roof.
        EXPECT_LT(shape.mirrorHand, shape.DriverEye().y + 0.9f);
        EXPECT_GT(shape.mirrorHand, shape.DriverEye().y - 0.2f);
    }
}

TEST(BusMeshes, TheDoorOpeningIsOnTheLeftOnly) {
    for (const BusShape* body : BODIES) {
        const BusShape& shape = *body;
        SCOPED_TRACE(NameOf(shape));
        const MeshData shell = BusMeshes::Shell(shape);
        const float mid = (shape.doorRear + shape.doorFront) * 0.5f;
        bool leftPanel = false, rightPanel = false;
        for (const auto& list : shell.submeshes)
            for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
                const Vector3 c =
                    (shell.positions[list[i]] + shell.positions[list[i + 1]] + shell.positions[list[i + 2]]) /
                    3.f;
                // Side panels below the door's top, straddling its middle.
                if (std::abs(std::abs(c.x) - shape.HalfWidth()) > 0.01f || c.y > shape.doorTop - 0.05f ||
                    c.y < 0.5f)
                    continue;
                if (std::abs(c.z - mid) > 0.3f) continue;
                if (c.x < 0.f)
                    leftPanel = true;
                else
                    rightPanel = true;
            }
        EXPECT_FALSE(leftPanel) << "the kerb side is open where the door is";
        EXPECT_TRUE(rightPanel) << "the other side is closed";
        const MeshData leaf = BusMeshes::DoorLeaf(shape);
        // The leaf hangs from its hinge at the opening's front edge and closes it.
        EXPECT_NEAR(leaf.Max().z, 0.f, 0.02f);
        EXPECT_NEAR(leaf.Min().z, shape.doorRear - shape.doorFront, 0.2f);
    }
}

TEST(BusMeshes, EachBumperSitsAcrossItsEndAndWrapsTheCorners) {
    const struct {
        const char* end;
        std::vector<MeshData> bumpers;
        float face, outward;
    } ends[] = {{"front", BusMeshes::FrontBumpers(shape), shape.Front(), 1.f},
                {"rear", BusMeshes::RearBumpers(shape), shape.Rear(), -1.f}};
    for (const auto& e : ends)
        for (std::size_t i = 0; i < e.bumpers.size(); ++i) {
            const MeshData& m = e.bumpers[i];
            const Vector3 mn = m.Min(), mx = m.Max();
            const float nearest = e.outward > 0 ? mn.z : -mx.z, farthest = e.outward > 0 ? mx.z : -mn.z;
            const float face = e.outward * e.face;
            EXPECT_GT(nearest, face - 0.3f)
                << e.end << " " << i << ": no deeper into the body than its corners";
            EXPECT_LT(nearest, face + 0.02f) << e.end << " " << i << ": touching the body";
            EXPECT_LT(farthest, face + 0.45f) << e.end << " " << i << ": not a battering ram";
            EXPECT_NEAR(mx.x, shape.HalfWidth(), 0.08f) << e.end << " " << i << ": the whole width";
            EXPECT_NEAR(mn.x, -shape.HalfWidth(), 0.08f) << e.end << " " << i;
            EXPECT_GT(mn.y, 0.25f) << e.end << " " << i << ": clear of the road";
            EXPECT_LT(mx.y, shape.windscreenBottom) << e.end << " " << i;
            // Different styles, not one shape repeated.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_NE(m.VertexCount(), e.bumpers[j].VertexCount()) << e.end << " " << i << " and " << j;
        }
}

TEST(BusMeshes, LitSignalsLieOverTheirLensesOnTheirOwnSide) {
    const MeshData lenses = BusMeshes::SignalLenses(shape);
    for (bool left : {true, false}) {
        const MeshData lit = BusMeshes::SignalLamps(shape, left);
        ASSERT_FALSE(lit.Empty());
        for (const Vector3& p : lit.positions) {
            EXPECT_EQ(p.x < 0.f, left) << "on its own side";
            float nearest = 1e9f;
            for (const Vector3& q : lenses.positions)
                nearest = std::min(nearest, glm::length(p - q));
            EXPECT_LT(nearest, 0.01f) << "over a lens, just proud of it";
        }
    }
}

TEST(BusShape, SeatsInsideOnEachDeckAndPathsFromTheKerb) {
    const struct {
        const BusShape& shape;
        std::size_t lower, upper;
    } cases[] = {{shape, 30, 0}, {doubleDeck, 24, 40}};
    for (const auto& c : cases) {
        const BusShape& s = c.shape;
        SCOPED_TRACE(NameOf(s));
        const BusShape::Stair stair = s.Stairs();
        const float stairRear = stair.front - stair.run * static_cast<float>(stair.steps);
        std::size_t lower = 0, upper = 0;
        for (const Vector3& p : s.SeatPositions()) {
            EXPECT_LT(std::abs(p.x), s.HalfWidth() - 0.2f);
            EXPECT_GT(p.z, s.Rear() + 0.3f);
            const bool up = s.DoubleDeck() && p.y > s.upperDeck;
            (up ? upper : lower) += 1;
            EXPECT_NEAR(p.y, (up ? s.upperDeck : s.deck) + 0.45f, 1e-4f);
            // Downstairs behind the door and the driver; upstairs clear of the screen.
            EXPECT_LT(p.z, up ? s.Front() - 0.6f : s.doorRear);
            // A seat's width is 0.44 m and its depth about 0.6 m: none stands
            // on the stairs or over their well.
            const bool overStairs = p.x - 0.22f < stair.x1 && p.x + 0.22f > stair.x0 &&
                                    p.z - 0.3f < stair.front + 0.05f && p.z + 0.3f > stairRear;
            EXPECT_FALSE(stair.steps > 0 && overStairs) << p.x << ", " << p.z;
        }
        EXPECT_EQ(lower, c.lower);
        EXPECT_EQ(upper, c.upper);
        const auto boarding = s.BoardingPath();
        ASSERT_GE(boarding.size(), 3u);
        EXPECT_LT(boarding.front().x, -s.HalfWidth()) << "boarding starts on the kerb, left of the bus";
        EXPECT_GT(boarding.front().z, s.doorRear);
        EXPECT_LT(boarding.front().z, s.doorFront);
        EXPECT_GT(boarding.back().x, -s.HalfWidth() + 0.5f) << "and ends inside";
        const auto alighting = s.AlightingPath();
        EXPECT_EQ(alighting.front(), boarding.back());
        EXPECT_EQ(alighting.back(), boarding.front());
        EXPECT_GT(s.DriverSeat().x, 0.f) << "the driver sits on the right";
        EXPECT_GT(s.DriverWindow().x, s.HalfWidth()) << "the driver's window is outside on his side";
        EXPECT_GT(s.DriverEye().y, s.windscreenBottom + 0.27f) << "he looks over the dashboard";
    }
    // The stairs climb from the lower deck to the upper one.
    const BusShape::Stair stair = doubleDeck.Stairs();
    EXPECT_NEAR(doubleDeck.deck + stair.rise * static_cast<float>(stair.steps), doubleDeck.upperDeck, 1e-4f);
    EXPECT_LT(stair.rise, 0.25f) << "steps a passenger can climb";
    EXPECT_EQ(shape.Stairs().steps, 0);
}

TEST(BusMeshes, EachWindowBandOfTheSideWearsTheLiverysGlass) {
    // The livery pictures are painted for the high-deck's side: the glass
    // between its sill and window top, paint below and above. A
    // double-decker's lower and upper bands both take that glass; its
    // paint never does, or its pillars would be seen as windows.
    const float glassLow = shape.sill / BusShape::PICTURE_HEIGHT * 0.5f;
    const float glassHigh = shape.windowTop / BusShape::PICTURE_HEIGHT * 0.5f;
    for (const BusShape* body : BODIES) {
        const BusShape& s = *body;
        SCOPED_TRACE(NameOf(s));
        const MeshData shell = BusMeshes::Shell(s);
        int glassBands[2] = {0, 0};
        for (int sub : {BusMeshes::LIVERY, BusMeshes::GLASS}) {
            const auto& list = shell.submeshes[static_cast<std::size_t>(sub)];
            for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
                Vector3 c(0.f);
                engine::Vector2 uv(0.f);
                for (int k = 0; k < 3; ++k) {
                    c += shell.positions[list[i + k]] / 3.f;
                    uv += shell.uvs[list[i + k]] / 3.f;
                }
                // Side panels only, clear of the door (its frame is paint).
                if (std::abs(std::abs(c.x) - s.HalfWidth()) > 0.01f) continue;
                if (c.x < 0.f && c.z > s.doorRear - 0.05f && c.z < s.doorFront + 0.05f) continue;
                const bool inGlass = uv.y > glassLow - 1e-3f && uv.y < glassHigh + 1e-3f;
                if (sub == BusMeshes::GLASS) {
                    EXPECT_TRUE(inGlass) << "glass at " << c.y << " m reads v " << uv.y;
                    glassBands[s.DoubleDeck() && c.y > s.upperDeck ? 1 : 0] += 1;
                } else {
                    EXPECT_FALSE(inGlass) << "paint at " << c.y << " m reads v " << uv.y;
                }
            }
        }
        EXPECT_GT(glassBands[0], 20) << "the lower band";
        EXPECT_EQ(glassBands[1] > 20, s.DoubleDeck()) << "the upper band: " << glassBands[1];
    }
}

TEST(BusMeshes, TextureCoordinatesStayInTheirRegions) {
    auto Within = [](const MeshData& m, float u0, float v0, float u1, float v1) {
        for (const auto& uv : m.uvs)
            if (uv.x < u0 - 1e-4f || uv.x > u1 + 1e-4f || uv.y < v0 - 1e-4f || uv.y > v1 + 1e-4f)
                return false;
        return true;
    };
    EXPECT_TRUE(Within(BusMeshes::RimFace(shape, -1.f), 0.f, 0.5f, 0.25f, 1.f))
        << "the rim atlas's first cell";
    EXPECT_TRUE(Within(BusMeshes::HeadLamps(shape), 0.f, 0.f, 1.f, 0.44f))
        << "the unlit half of the lamp picture";
    const MeshData shell = BusMeshes::Shell(shape);
    for (int s : {BusMeshes::LIVERY, BusMeshes::GLASS})
        for (std::uint32_t i : shell.submeshes[static_cast<std::size_t>(s)]) {
            EXPECT_GE(shell.uvs[i].x, 0.f);
            EXPECT_LE(shell.uvs[i].x, 1.f);
            EXPECT_GE(shell.uvs[i].y, 0.f);
            EXPECT_LE(shell.uvs[i].y, 1.f);
        }
}

TEST(BusMeshes, TheDestinationSignReadsUpright) {
    // The sign is painted upright in the picture's visor region (v up the
    // picture): on the high-deck's visor and on the double-decker's belt,
    // the higher a point of it stands, the higher its v.
    const auto visor = BusMeshes::VisorRegion();
    for (const BusShape* body : BODIES) {
        SCOPED_TRACE(NameOf(*body));
        const MeshData shell = BusMeshes::Shell(*body);
        float lowY = 1e9f, lowV = 0.f, highY = -1e9f, highV = 0.f;
        for (std::uint32_t i : shell.submeshes[BusMeshes::LIVERY]) {
            const auto uv = shell.uvs[i];
            if (uv.x > visor.x + visor.z || uv.y < visor.y) continue;
            const float y = shell.positions[i].y;
            if (y < lowY) std::tie(lowY, lowV) = std::pair{y, uv.y};
            if (y > highY) std::tie(highY, highV) = std::pair{y, uv.y};
        }
        ASSERT_LT(lowY, highY) << "the sign is on the front";
        EXPECT_GT(highV, lowV + visor.w * 0.5f);
    }
}

TEST(BusTextures, LiveryGlassIsSeeThroughAndPaintIsNot) {
    const engine::Image livery = content::BusTextures::Livery(0);
    ASSERT_EQ(livery.Width(), 2048);
    auto AlphaAt = [&](float u, float v) {
        return livery.At(static_cast<int>(u * livery.Width()), static_cast<int>((1.f - v) * livery.Height()))
            .a;
    };
    const float sideV = [](float metres) {
        return metres / shape.height * 0.5f;
    }((shape.sill + shape.windowTop) * 0.5f);
    EXPECT_LT(AlphaAt(0.51f, sideV), 200) << "the window band shows the inside";
    EXPECT_EQ(AlphaAt(0.5f, 0.05f), 255) << "the skirt is paint";
    EXPECT_LT(AlphaAt(0.375f, 0.8f), 100) << "the windscreen is clear";
    // Liveries differ from each other; a number past the list wraps.
    const engine::Image other = content::BusTextures::Livery(1);
    // Along the skirt's lower stripe, where each scheme has its own colour.
    const int x = 1400, y = livery.Height() - static_cast<int>(1.05f / shape.height * 0.5f * livery.Height());
    EXPECT_NE(other.At(x, y), livery.At(x, y));
    EXPECT_EQ(content::BusTextures::Livery(content::BusTextures::LIVERY_COUNT).At(x, y), livery.At(x, y));
}

TEST(BusTextures, TheNameOnTheRearIsPaintedWhereTheRearShowsIt) {
    // The rear face shows the livery's rear region from the skirt up to its
    // window and again above it; the window itself is glass from another
    // region. The name must lie wholly in the band under the window.
    const float top = shape.TopAt(shape.Rear());
    auto RearV = [&](float metres) { return (metres - shape.bottom) / (top - shape.bottom); };
    const float windowFoot = RearV(2.25f);
    for (int number = 0; number < content::BusTextures::LIVERY_COUNT; ++number) {
        SCOPED_TRACE("livery " + std::to_string(number));
        const engine::Image livery = content::BusTextures::Livery(number);
        auto At = [&](float u, float v) { // in the rear region's own 0..1
            const float lu = 0.25f + 0.25f * u, lv = 0.5f + 0.25f * v;
            return livery.At(static_cast<int>(lu * (livery.Width() - 1)),
                             static_cast<int>((1.f - lv) * (livery.Height() - 1)));
        };
        const auto paint = At(0.5f, 0.97f);
        int lettersBelow = 0, lettersAbove = 0;
        for (float v = 0.12f; v < 0.985f; v += 0.004f)
            for (float u = 0.1f; u < 0.9f; u += 0.004f) {
                const auto c = At(u, v);
                const bool painted =
                    std::abs(c.r - paint.r) + std::abs(c.g - paint.g) + std::abs(c.b - paint.b) > 60;
                if (!painted) continue;
                if (v >= windowFoot) ++lettersAbove;
                if (v > RearV(1.65f) && v < windowFoot) ++lettersBelow;
            }
        EXPECT_EQ(lettersAbove, 0) << "paint above the window's foot is hidden behind the glass";
        EXPECT_GT(lettersBelow, 400) << "the name, between the stripes and the window";
    }
}

TEST(BusTextures, RimOffsetsMoveTheFirstCellOntoEachRim) {
    for (int n = 0; n < content::BusTextures::RIM_COUNT; ++n) {
        const float u = content::BusTextures::RimOffsetU(n), v = content::BusTextures::RimOffsetV(n);
        // The mesh's cell (0..0.25, 0.5..1) moved by the offset stays inside the atlas.
        EXPECT_GE(u, 0.f);
        EXPECT_LE(u + 0.25f, 1.f + 1e-5f);
        EXPECT_GE(0.5f + v, -1e-5f);
        EXPECT_LE(1.f + v, 1.f + 1e-5f);
        for (int m = 0; m < n; ++m)
            EXPECT_FALSE(u == content::BusTextures::RimOffsetU(m) && v == content::BusTextures::RimOffsetV(m))
                << "rims " << m << " and " << n << " share a cell";
    }
}

TEST(BusTextures, LitLampHalfIsBrighterThanTheUnlitOne) {
    const engine::Image lamp = content::BusTextures::LampGlass();
    auto Brightness = [&](float v0, float v1) {
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>((1 - v1) * lamp.Height());
             y < static_cast<int>((1 - v0) * lamp.Height()); ++y)
            for (int x = 0; x < lamp.Width(); x += 4) {
                const auto c = lamp.At(x, y);
                sum += c.r + c.g + c.b;
                ++n;
            }
        return sum / n;
    };
    EXPECT_GT(Brightness(0.56f, 1.f), Brightness(0.f, 0.44f) + 100.0);
}

TEST(BusTextures, ACachedPictureIsTheOnePaintedAndAStaleOneIsNotUsed) {
    content::AssetCache::SetDirectory(testkit::FreshDir("bus-texture-cache"));
    const engine::Image painted = content::BusTextures::PaintLampGlass();
    const engine::Image first = content::BusTextures::LampGlass(); // painted and kept
    ASSERT_TRUE(std::filesystem::exists(content::AssetCache::PathOf("bus-lamp-glass")));
    const engine::Image second = content::BusTextures::LampGlass(); // read back
    EXPECT_EQ(first.Bytes(), painted.Bytes());
    EXPECT_EQ(second.Bytes(), painted.Bytes());
    EXPECT_EQ(second.Width(), painted.Width());
    // A file that holds something else under a whole header (an older
    // layout, say) is painted again rather than shown.
    content::AssetCache::Store("bus-lamp-glass", content::BusTextures::VERSION,
                               std::vector<std::uint8_t>{1, 2, 3});
    engine::LogCapture log;
    EXPECT_EQ(content::BusTextures::LampGlass().Bytes(), painted.Bytes());
    EXPECT_TRUE(log.Contains("painting it again"));
    content::AssetCache::SetDirectory({});
}

} // namespace
