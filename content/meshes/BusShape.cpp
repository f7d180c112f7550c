#include "content/meshes/BusShape.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vector3;

BusShape BusShape::DoubleDecker() {
    BusShape s;
    s.height = 4.2f;
    // A low lower deck (the driver, the door, a small saloon) and the main
    // saloon upstairs; the driver sits a step up, to see over his dashboard.
    s.deck = 0.7f;
    s.cabinFloor = 0.8f;
    s.sill = 1.25f;
    s.windowTop = 2.15f;
    s.doorTop = 2.1f;
    s.decks = 2;
    s.upperDeck = 2.4f;
    s.upperSill = 2.78f;
    s.upperWindowTop = 3.95f;
    // A front nearly upright, the driver's screen below the belt with the
    // destination sign, the upper saloon's panorama above it.
    s.windscreenBottom = 1.2f;
    s.windscreenTop = 4.f;
    s.windscreenSlant = 0.15f;
    s.visor = 0.22f;
    s.beltBottom = 2.25f;
    s.beltTop = 2.6f;
    s.rearWindowBottom = s.upperSill;
    // Hung from the belt, so that the driver sees them under the upper deck.
    s.mirrorRoot = 2.62f;
    s.mirrorHand = 2.05f;
    return s;
}

float BusShape::SideLayer::PictureAt(float y) const {
    const float t = top > bottom ? (y - bottom) / (top - bottom) : 0.f;
    return pictureBottom + (pictureTop - pictureBottom) * std::clamp(t, 0.f, 1.f);
}

std::vector<BusShape::SideLayer> BusShape::SideLayers() const {
    // The pictures' own heights: the paint under the window band, the band, the paint over it.
    const BusShape painted;
    const float glassBottom = painted.sill, glassTop = painted.windowTop;
    if (!DoubleDeck())
        return {{0.f, sill, 0.f, sill, false},
                {sill, windowTop, sill, windowTop, true},
                {windowTop, height, windowTop, height, false}};
    return {{0.f, sill, 0.f, glassBottom, false},
            {sill, windowTop, glassBottom, glassTop, true},
            {windowTop, upperSill, glassTop, PICTURE_HEIGHT, false},
            {upperSill, upperWindowTop, glassBottom, glassTop, true},
            {upperWindowTop, height, glassTop, PICTURE_HEIGHT, false}};
}

const BusShape::SideLayer& BusShape::LayerAt(const std::vector<SideLayer>& layers, float y) const {
    for (const SideLayer& layer : layers)
        if (y <= layer.top) return layer;
    return layers.back();
}

float BusShape::TopAt(float z) const {
    const float rear = Rear(), front = Front();
    const float screenTopZ = front - windscreenSlant;
    const float visorStart = screenTopZ - visor;
    if (z <= rear + 0.2f) return height - 0.25f + 0.25f * std::clamp((z - rear) / 0.2f, 0.f, 1.f);
    if (z <= visorStart) return height;
    if (z <= screenTopZ) return height + (windscreenTop - height) * (z - visorStart) / visor;
    // The windscreen slants down to its bottom edge at the very front.
    const float t = std::clamp((z - screenTopZ) / windscreenSlant, 0.f, 1.f);
    return windscreenTop + (windscreenBottom - windscreenTop) * t;
}

float BusShape::BottomAt(float) const {
    return bottom;
}

float BusShape::SkirtAt(float z) const {
    float y = bottom;
    for (float axle : {frontAxle, rearAxle}) {
        const float dz = z - axle;
        if (std::abs(dz) < archRadius)
            y = std::max(y, wheelRadius + std::sqrt(archRadius * archRadius - dz * dz));
    }
    return y;
}

std::vector<Vector3> BusShape::SeatPositions() const {
    // Eight rows of four from behind the door to the back wall, less two
    // beside the rear emergency exit: 30 seats, as the coach's seat plan.
    // Downstairs on a double-decker the stairs take the left-hand seats of
    // the first rows; upstairs twelve rows run from the front screen to the
    // back, less the left-hand seats beside the stairwell.
    std::vector<Vector3> seats;
    const float pitch = 0.88f;
    const float firstRow = doorRear - 0.55f;
    const float xs[4] = {-0.93f, -0.45f, 0.45f, 0.93f};
    const Stair stair = Stairs();
    const float stairRear = stair.front - stair.run * static_cast<float>(stair.steps);
    const auto besideStairs = [&](float z, float margin) {
        return DoubleDeck() && z + margin > stairRear - 0.1f && z - margin < stair.front + 0.3f;
    };
    for (int row = 0; row < 8; ++row) {
        const float z = firstRow - pitch * static_cast<float>(row);
        for (int col = 0; col < 4; ++col) {
            if (row == 4 && col >= 2) continue; // the exit door on the right
            if (col < 2 && besideStairs(z, 0.4f)) continue;
            seats.push_back(Vector3(xs[col], deck + 0.45f, z));
        }
    }
    if (!DoubleDeck()) return seats;
    const float upperPitch = 0.86f, upperFirst = Front() - 1.f;
    for (int row = 0; row < 12; ++row) {
        const float z = upperFirst - upperPitch * static_cast<float>(row);
        for (int col = 0; col < 4; ++col) {
            if (col < 2 && besideStairs(z, 0.3f)) continue;
            seats.push_back(Vector3(xs[col], upperDeck + 0.45f, z));
        }
    }
    return seats;
}

BusShape::Stair BusShape::Stairs() const {
    if (!DoubleDeck()) return {0.f, 0.f, 0.f, 0.f, 0.f, 0};
    // Up along the left wall from just behind the door towards the rear.
    constexpr int STEPS = 8;
    return {-HalfWidth() + 0.05f, -0.5f, doorRear - 0.3f, 0.26f, (upperDeck - deck) / STEPS, STEPS};
}

Vector3 BusShape::DriverSeat() const {
    return Vector3(0.62f, cabinFloor + 0.48f, doorRear + 0.42f);
}

Vector3 BusShape::DriverEye() const {
    return DriverSeat() + Vector3(0.f, 0.58f, 0.14f);
}

std::vector<Vector3> BusShape::BoardingPath() const {
    const float doorZ = (doorRear + doorFront) * 0.5f;
    const float x = -HalfWidth();
    return {
        Vector3(x - 1.2f, 0.15f, doorZ),        // on the kerb in front of the door
        Vector3(x + 0.3f, 0.42f, doorZ),        // first step
        Vector3(x + 0.75f, cabinFloor, doorZ),  // the stairwell
        Vector3(-0.05f, deck, doorRear - 0.1f), // up into the aisle
        Vector3(-0.05f, deck, doorRear - 2.5f), // down the aisle
    };
}

std::vector<Vector3> BusShape::AlightingPath() const {
    auto path = BoardingPath();
    std::reverse(path.begin(), path.end());
    return path;
}

Vector3 BusShape::DriverWindow() const {
    return Vector3(HalfWidth() + 0.9f, 0.f, DriverSeat().z + 0.2f);
}

} // namespace content
