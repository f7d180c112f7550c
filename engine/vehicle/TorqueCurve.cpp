/*
 * Keeps torque points in rpm order and interpolates between neighbours, with two presets scaled
 * from idle and maximum rpm.
 */
#include "engine/vehicle/TorqueCurve.h"

#include <algorithm>

namespace engine {

TorqueCurve::TorqueCurve(std::vector<Point> points) : points_(std::move(points)) {
    for (Point& p : points_)
        p.fraction = std::max(p.fraction, 0.f);
    // Evaluate takes front and back as the lowest and highest rpm and scans upwards, so it depends
    // on this order.
    std::sort(points_.begin(), points_.end(), [](const Point& a, const Point& b) { return a.rpm < b.rpm; });
}

float TorqueCurve::Evaluate(float rpm) const {
    // An empty curve means full torque at any engine speed.
    if (points_.empty()) return 1.f;
    if (rpm <= points_.front().rpm) return points_.front().fraction;
    if (rpm >= points_.back().rpm) return points_.back().fraction;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const Point& a = points_[i - 1];
        const Point& b = points_[i];
        if (rpm <= b.rpm) {
            const float span = b.rpm - a.rpm;
            if (span <= 0.f) return b.fraction;
            return a.fraction + (b.fraction - a.fraction) * (rpm - a.rpm) / span;
        }
    }
    // A NaN rpm fails each comparison above and ends here.
    return points_.back().fraction;
}

TorqueCurve TorqueCurve::Diesel(float idleRpm, float maxRpm) {
    const float span = maxRpm - idleRpm;
    // For idle 600 and maximum 2200 the points lie at 0, 600, 1000, 1640, 2200 and 2420 rpm. At
    // 800 rpm the result is 0.75 + 0.25 * 200 / 400 = 0.875.
    return TorqueCurve({{0.f, 0.55f},
                        {idleRpm, 0.75f},
                        {idleRpm + span * 0.25f, 1.f},
                        {idleRpm + span * 0.65f, 1.f},
                        {maxRpm, 0.7f},
                        {maxRpm * 1.1f, 0.f}});
}

TorqueCurve TorqueCurve::Petrol(float idleRpm, float maxRpm) {
    const float span = maxRpm - idleRpm;
    return TorqueCurve({{0.f, 0.4f},
                        {idleRpm, 0.6f},
                        {idleRpm + span * 0.5f, 1.f},
                        {idleRpm + span * 0.8f, 0.95f},
                        {maxRpm, 0.75f},
                        {maxRpm * 1.08f, 0.f}});
}

} // namespace engine
