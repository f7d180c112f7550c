#include "content/meshes/BusShape.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vector3;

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
    std::vector<Vector3> seats;
    const float pitch = 0.88f;
    const float firstRow = doorRear - 0.55f;
    const float xs[4] = {-0.93f, -0.45f, 0.45f, 0.93f};
    for (int row = 0; row < 8; ++row) {
        const float z = firstRow - pitch * static_cast<float>(row);
        for (int col = 0; col < 4; ++col) {
            if (row == 4 && col >= 2) continue; // the exit door on the right
            seats.push_back(Vector3(xs[col], deck + 0.45f, z));
        }
    }
    return seats;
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
