// The coach's pieces fit the coach: everything inside its measurements,
// the passenger door open on the kerb side (the left, Indonesia keeps
// left), 30 seats inside the body, stairs leading in from the kerb, and
// texture coordinates in the regions their materials expect.

#include "content/meshes/BusMeshes.h"
#include "content/cache/AssetCache.h"
#include "content/meshes/BusTextures.h"
#include "content/meshes/PersonMesh.h"
#include "engine/core/Log.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using content::BusMeshes;
using content::BusShape;
using content::MeshData;
using engine::Vector3;

const BusShape shape;

TEST(BusMeshes, EveryPieceIsSound) {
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
        {"strobe housing", BusMeshes::StrobeHousing(shape)},
        {"strobe lamps", BusMeshes::StrobeLamps(shape, true)},
        {"high deck", BusMeshes::HighDeckRoof(shape)},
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

TEST(BusMeshes, ShellHasTheCoachsSizeWithOnlyMirrorsSticking_out) {
    const MeshData shell = BusMeshes::Shell(shape);
    const Vector3 mn = shell.Min(), mx = shell.Max();
    EXPECT_NEAR(mx.y, shape.height, 0.01f);
    EXPECT_GT(mn.y, 0.3f) << "nothing drags on the road";
    EXPECT_NEAR(mn.z, shape.Rear(), 0.01f);
    // Only the mirrors on their arms reach past the nose and the sides.
    EXPECT_LT(mx.z, shape.Front() + 0.8f);
    EXPECT_LT(mx.x, shape.HalfWidth() + 0.35f);
    EXPECT_GT(mn.x, -shape.HalfWidth() - 0.35f);
}

TEST(BusMeshes, TheDoorOpeningIsOnTheLeftOnly) {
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

TEST(BusShape, ThirtySeatsInsideAndPathsFromTheKerb) {
    const auto seats = shape.SeatPositions();
    EXPECT_EQ(seats.size(), 30u);
    for (const Vector3& s : seats) {
        EXPECT_LT(std::abs(s.x), shape.HalfWidth() - 0.2f);
        EXPECT_GT(s.z, shape.Rear() + 0.3f);
        EXPECT_LT(s.z, shape.doorRear) << "behind the door and the driver";
        EXPECT_NEAR(s.y, shape.deck + 0.45f, 1e-4f);
    }
    const auto boarding = shape.BoardingPath();
    ASSERT_GE(boarding.size(), 3u);
    EXPECT_LT(boarding.front().x, -shape.HalfWidth()) << "boarding starts on the kerb, left of the bus";
    EXPECT_GT(boarding.front().z, shape.doorRear);
    EXPECT_LT(boarding.front().z, shape.doorFront);
    EXPECT_GT(boarding.back().x, -shape.HalfWidth() + 0.5f) << "and ends inside";
    const auto alighting = shape.AlightingPath();
    EXPECT_EQ(alighting.front(), boarding.back());
    EXPECT_EQ(alighting.back(), boarding.front());
    EXPECT_GT(shape.DriverSeat().x, 0.f) << "the driver sits on the right";
    EXPECT_GT(shape.DriverWindow().x, shape.HalfWidth()) << "the driver's window is outside on his side";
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
