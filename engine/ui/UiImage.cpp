/*
 * Turns an image into triangles in a UiMesh. Build settles the tint, sheet and clip, then passes
 * the drawn rectangle to the simple, sliced or filled path. Shapes are worked out in the
 * rectangle's local units and each corner goes through LocalToScreen last, just before it is
 * added. Filled drawing and hit testing share FillPolygons, so touches follow the shape that is
 * drawn.
 */
#include "engine/ui/UiImage.h"

#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSprites.h"

#include <algorithm>
#include <cmath>

namespace engine {

// With preserveAspect the side that is too long shrinks and the result is centred. A 200 x 100
// rectangle with a 64 x 64 sprite has aspect 1, so the size becomes 100 x 100 and min.x moves
// right by 50.
Rect UiImage::DrawRect() const {
    const AnchoredRect* rect = GetRect();
    Rect r = rect ? rect->LocalRect() : Rect{};
    if (preserveAspect && sprite.Valid() && r.size.x > 0 && r.size.y > 0) {
        const Vector2 px = sprite.PixelSize();
        const float aspect = px.x / px.y;
        Vector2 size = r.size;
        if (size.x / size.y > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
        r.min += (r.size - size) * 0.5f;
        r.size = size;
    }
    return r;
}

Vector2 UiImage::UvAt(const Rect& r, const Vector2& local) const {
    // Fractions are 0 at the bottom left and 1 at the top right; the floor on the divisor avoids
    // dividing by zero on an empty rectangle.
    const Vector2 f((local.x - r.min.x) / std::max(1e-6f, r.size.x),
                    (local.y - r.min.y) / std::max(1e-6f, r.size.y));
    return sprite.Valid() ? sprite.Uv(f) : UiSprites::White().Uv(f);
}

void UiImage::Build(UiMesh& mesh, const UiDrawContext& context) {
    const AnchoredRect* rect = GetRect();
    if (!rect) return;
    const Color c = DrawColor(context);
    if (c.a <= 0.f) return;
    // A plain rectangle samples the white square of the default sheet, so it
    // batches with the rounded panels drawn from that sheet.
    mesh.Use(sprite.Valid() ? sprite.Sheet() : UiSprites::White().Sheet(), context.clip);
    const Rect r = DrawRect();
    // Leaving after Use adds no batch, since Use just records state and the first quad or fan
    // opens the batch.
    if (r.size.x == 0 || r.size.y == 0) return;
    // A sliced image whose sprite has no border falls through to the simple path.
    if (type == eType::Sliced && sprite.HasBorder())
        BuildSliced(mesh, r, c);
    else if (type == eType::Filled)
        BuildFilled(mesh, r, c);
    else
        BuildSimple(mesh, r, c);
}

void UiImage::BuildSimple(UiMesh& mesh, const Rect& r, const Color& c) const {
    const AnchoredRect* rect = GetRect();
    // Bottom left, top left, top right, bottom right. The corners must run round the edge, because
    // AddQuad splits the quad along the diagonal from corner 0 to corner 2.
    const Vector2 local[4] = {r.min, {r.min.x, r.Max().y}, r.Max(), {r.Max().x, r.min.y}};
    Vector2 p[4], uv[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = rect->LocalToScreen(local[i]);
        uv[i] = UvAt(r, local[i]);
    }
    mesh.AddQuad(p, uv, c);
}

void UiImage::BuildSliced(UiMesh& mesh, const Rect& r, const Color& c) const {
    const AnchoredRect* rect = GetRect();
    const Vector4 b = sprite.Border(); // left, bottom, right, top in sprite pixels
    const Vector2 px = sprite.PixelSize();
    float l = b.x * borderScale, bo = b.y * borderScale, ri = b.z * borderScale, t = b.w * borderScale;
    // A rectangle smaller than its borders shrinks them alike instead of folding over.
    if (l + ri > r.size.x && l + ri > 0) {
        // Borders of 20 and 20 in a width of 30 give k = 0.75, so both become 15 and the middle
        // column has no width.
        const float k = r.size.x / (l + ri);
        l *= k;
        ri *= k;
    }
    if (bo + t > r.size.y && bo + t > 0) {
        const float k = r.size.y / (bo + t);
        bo *= k;
        t *= k;
    }
    const float xs[4] = {r.min.x, r.min.x + l, r.Max().x - ri, r.Max().x};
    const float ys[4] = {r.min.y, r.min.y + bo, r.Max().y - t, r.Max().y};
    // The cuts in the sprite use the unscaled border, so borderScale and shrinking change the size
    // on screen but not the part sampled. A 16 pixel border on a 64 pixel sprite cuts at 0.25 and
    // 0.75.
    const float us[4] = {0, b.x / px.x, 1 - b.z / px.x, 1};
    const float vs[4] = {0, b.y / px.y, 1 - b.w / px.y, 1};
    for (int iy = 0; iy < 3; ++iy) {
        for (int ix = 0; ix < 3; ++ix) {
            // Skips cells with no area: a side without a border, or a middle that the shrinking
            // used up.
            if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) continue;
            const Vector2 local[4] = {
                {xs[ix], ys[iy]}, {xs[ix], ys[iy + 1]}, {xs[ix + 1], ys[iy + 1]}, {xs[ix + 1], ys[iy]}};
            const Vector2 frac[4] = {
                {us[ix], vs[iy]}, {us[ix], vs[iy + 1]}, {us[ix + 1], vs[iy + 1]}, {us[ix + 1], vs[iy]}};
            Vector2 p[4], uv[4];
            for (int i = 0; i < 4; ++i) {
                p[i] = rect->LocalToScreen(local[i]);
                uv[i] = sprite.Uv(frac[i]);
            }
            mesh.AddQuad(p, uv, c);
        }
    }
}

namespace {

// The point where a ray from the centre at `angle` leaves the rectangle.
Vector2 EdgePoint(const Rect& r, float angle) {
    const Vector2 c = r.Center();
    const Vector2 half = r.size * 0.5f;
    const Vector2 d(std::cos(angle), std::sin(angle));
    // Distance along the ray to the vertical sides, then to the horizontal ones; the nearer is
    // where it leaves. A ray almost parallel to a pair of sides gets a huge distance, so the other
    // pair decides. With half size 50 x 20 and angle 0, tx = 50 wins.
    const float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
    const float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}

// The filled part as a polygon (convex pieces for radial fills), in local units.
std::vector<std::vector<Vector2>> FillPolygons(const Rect& r, UiImage::eFillMethod method, int origin,
                                               float amount, bool clockwise) {
    amount = std::clamp(amount, 0.f, 1.f);
    std::vector<std::vector<Vector2>> out;
    // Besides having nothing to draw, a zero amount would make the sweep zero, and the radial code
    // divides by it.
    if (amount <= 0.f) return out;
    const Vector2 mn = r.min, mx = r.Max();
    if (method == UiImage::eFillMethod::Horizontal) {
        const float w = r.size.x * amount;
        const float x0 = origin == 1 ? mx.x - w : mn.x;
        out.push_back({{x0, mn.y}, {x0, mx.y}, {x0 + w, mx.y}, {x0 + w, mn.y}});
        return out;
    }
    if (method == UiImage::eFillMethod::Vertical) {
        const float h = r.size.y * amount;
        const float y0 = origin == 1 ? mx.y - h : mn.y;
        out.push_back({{mn.x, y0}, {mn.x, y0 + h}, {mx.x, y0 + h}, {mx.x, y0}});
        return out;
    }
    // Radial: a fan from the centre, split so each piece stays convex.
    static constexpr float START[4] = {-90.f, 0.f, 90.f, 180.f};
    const float start = START[std::clamp(origin, 0, 3)] * Math::DEG2RAD;
    // Angles grow counter-clockwise from the right, so clockwise is negative. A quarter fill
    // clockwise from the top starts at 90 degrees and sweeps -90, ending at the right.
    const float sweep = amount * 2.f * Math::PI * (clockwise ? -1.f : 1.f);
    // Corner angles split the boundary into straight pieces.
    std::vector<float> angles{start};
    const Vector2 half = r.size * 0.5f;
    const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                   std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
    for (float ca : cornerAngles) {
        // Unwrap the corner angle into the sweep's direction from the start.
        for (int k = -2; k <= 2; ++k) {
            const float a = ca + static_cast<float>(k) * 2.f * Math::PI;
            // Position along the sweep, 0 at the start and 1 at the end in either direction, as
            // the sign cancels. For a square half filled clockwise from the top, the top right
            // corner (45 degrees) gives 0.25 and the bottom right 0.75, while the top left gives
            // -0.25 and is dropped. The small margin keeps a corner lying on either end from being
            // added twice.
            const float rel = (a - start) / sweep;
            if (rel > 1e-5f && rel < 1.f - 1e-5f) angles.push_back(a);
        }
    }
    angles.push_back(start + sweep);
    std::sort(angles.begin(), angles.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    const Vector2 c = r.Center();
    // Pieces of at most a quarter turn keep the fan convex.
    std::vector<Vector2> piece{c, EdgePoint(r, angles[0])};
    float pieceStart = angles[0];
    for (std::size_t i = 1; i < angles.size(); ++i) {
        // The size check avoids emitting a piece without a triangle. One step can exceed a quarter
        // turn, as across the long side of a wide rectangle; it then forms a single triangle,
        // which is convex anyway.
        if (std::fabs(angles[i] - pieceStart) > Math::PI * 0.5f + 1e-4f && piece.size() > 2) {
            out.push_back(piece);
            // The new piece begins at the last boundary point, so neighbours share an edge and
            // leave no gap.
            piece = {c, piece.back()};
            pieceStart = angles[i - 1];
        }
        piece.push_back(EdgePoint(r, angles[i]));
    }
    if (piece.size() > 2) out.push_back(piece);
    return out;
}

// The point is inside when it lies on the same side of every edge. Either winding works, which
// matters because fills run both ways round, and an edge the point lies on is ignored.
bool InsideConvex(const std::vector<Vector2>& poly, const Vector2& p) {
    float sign = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vector2 a = poly[i];
        const Vector2 b = poly[(i + 1) % poly.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (std::fabs(cross) < 1e-9f) continue;
        if (sign == 0)
            sign = cross > 0 ? 1.f : -1.f;
        else if ((cross > 0 ? 1.f : -1.f) != sign)
            return false;
    }
    return true;
}

} // namespace

void UiImage::BuildFilled(UiMesh& mesh, const Rect& r, const Color& c) const {
    const AnchoredRect* rect = GetRect();
    for (const auto& poly : FillPolygons(r, fillMethod, fillOrigin, fillAmount, fillClockwise)) {
        std::vector<Vector2> p, uv;
        for (const Vector2& local : poly) {
            p.push_back(rect->LocalToScreen(local));
            // UVs are taken against the whole rectangle, so a growing fill uncovers the sprite
            // instead of squeezing it into the filled part.
            uv.push_back(UvAt(r, local));
        }
        mesh.AddFan(p, uv, c);
    }
}

bool UiImage::HitTest(const Vector2& screen) const {
    if (!Graphic::HitTest(screen)) return false;
    if (type != eType::Filled || fillAmount >= 1.f) return true;
    Vector2 local;
    if (!GetRect()->ScreenToLocal(screen, local)) return false;
    // A zero fill yields no polygons, so such an image takes no touches.
    for (const auto& poly : FillPolygons(DrawRect(), fillMethod, fillOrigin, fillAmount, fillClockwise))
        if (InsideConvex(poly, local)) return true;
    return false;
}

} // namespace engine
