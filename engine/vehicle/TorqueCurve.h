#pragma once
// Engine torque as a fraction of the peak over engine speed, as a few
// points joined by straight lines. Below the first point the first value
// holds, above the last the last one.

#include <vector>

namespace engine {

class TorqueCurve {
public:
    struct Point {
        float rpm;
        float fraction; // of the peak torque, 0..1
    };

    TorqueCurve() = default;
    // Points are sorted by rpm; a negative fraction is read as 0.
    explicit TorqueCurve(std::vector<Point> points);

    float Evaluate(float rpm) const;
    bool Empty() const { return points_.empty(); }
    const std::vector<Point>& Points() const { return points_; }

    // A diesel: strong low down, flat in the middle, falling off at the top.
    static TorqueCurve Diesel(float idleRpm, float maxRpm);
    // A petrol car engine with its peak higher up.
    static TorqueCurve Petrol(float idleRpm, float maxRpm);

private:
    std::vector<Point> points_;
};

} // namespace engine
