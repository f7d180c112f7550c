#pragma once
// The geometry a map's roads imply: each road's rounded centre line, where
// it is cut back for the junctions at its ends, its lanes (Indonesia
// drives on the left: the forward lanes lie left of the centre line, lane 0
// at the kerb), the junction areas, and where placements land. Built once
// from a parsed map; the city builder, the map checker and the route
// planner all read it.

#include "content/city/MapData.h"
#include "content/city/RoadCurve.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace content {

struct RoadGeometry {
    const MapRoad* road = nullptr;
    RoadCurve curve;
    int fromNode = -1;
    int toNode = -1;
    float trimStart = 0.f;  // the road's own surface runs from here...
    float trimEnd = 0.f;    // ...to here; the rest belongs to junctions
    float trimWanted = 0.f; // what its junctions would take, were it long enough

    // Signed offsets to the right of the centre line.
    float LeftEdge() const;  // the kerb on the forward lanes' side (negative)
    float RightEdge() const; // the kerb on the backward lanes' side (positive)
    float LaneOffset(bool backward, int lane) const;
    float HalfWidthWithSidewalk() const;
};

// One road meeting a junction.
struct RoadEnd {
    int road = -1;
    bool atStart = true;            // the road's start (its `from` node) is here
    engine::Vector2 outward{0.f};   // unit direction from the junction into the road
    engine::Vector2 centre{0.f};    // the centre line at the cut
    engine::Vector2 leftKerb{0.f};  // kerb corners at the cut, left and right as
    engine::Vector2 rightKerb{0.f}; // seen looking out of the junction
    float leftSidewalk = 0.f;       // sidewalk widths beside those kerbs
    float rightSidewalk = 0.f;
    float kerbHeight = 0.15f;
};

struct Junction {
    int node = -1;
    engine::Vector2 position{0.f};
    std::vector<RoadEnd> ends; // sorted clockwise seen from above
    // Rounded kerb from end i's right kerb to end i+1's left kerb (the next end
    // clockwise lies to the right of end i, looking out of the junction).
    std::vector<std::vector<engine::Vector2>> corners;
    // The paved area: every kerb corner and rounded corner in order.
    std::vector<engine::Vector2> outline;
};

struct Pose2 {
    engine::Vector2 position{0.f};
    float heading = 0.f; // degrees
};

class RoadNetwork {
public:
    // Room taken at a junction beyond the widest road meeting there: the
    // corners' radius.
    static constexpr float CORNER_ROOM = 7.f;

    explicit RoadNetwork(const MapData& map);

    const MapData& Map() const { return *map_; }
    const std::vector<RoadGeometry>& Roads() const { return roads_; }
    const std::vector<Junction>& Junctions() const { return junctions_; }

    // Where a placement lands; empty (with `error` set) when it names a
    // distance past the road's end.
    std::optional<Pose2> Resolve(const MapPlacement& place, std::string* error = nullptr) const;

    struct Footing {
        int road = -1;        // nearest road, -1 when none
        float distance = 0.f; // along it
        float lateral = 0.f;  // to the right of its centre line
        bool onCarriageway = false;
        bool onSidewalk = false; // on a sidewalk or kerb beside it
        bool inJunction = false;
        float gap = 1e30f; // distance to the nearest centre line
    };
    Footing Locate(const engine::Vector2& point) const;
    // Locate for a caller that only cares about roads within `reach`: the
    // same answer whenever the nearest road is that close, else no road
    // (junctions are found either way). It looks only at what lies near
    // the point, so asking all along a long city stays cheap.
    Footing LocateWithin(const engine::Vector2& point, float reach) const;

    // Ground extent of everything paved, with a margin.
    void Bounds(engine::Vector2& min, engine::Vector2& max, float margin) const;
    // Metres of road centre line in the map.
    float TotalLength() const;

private:
    void BuildJunctions();
    void BuildIndex();
    void Consider(int road, const RoadCurve::Nearest& near, Footing& best) const;
    static void Consider(const Junction& junction, const engine::Vector2& point, Footing& best);

    const MapData* map_;
    std::vector<RoadGeometry> roads_;
    std::vector<Junction> junctions_;
    // Road segments and junctions by the buckets of the ground they pass.
    static constexpr float INDEX_BUCKET = 50.f;
    struct Bucket {
        std::vector<std::pair<int, int>> segments; // (road, segment)
        std::vector<int> junctions;
    };
    std::unordered_map<std::uint64_t, Bucket> index_;
};

// Point in polygon (any winding), for junction areas.
bool InsidePolygon(const std::vector<engine::Vector2>& polygon, const engine::Vector2& point);

} // namespace content
