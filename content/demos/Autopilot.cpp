#include "content/demos/Autopilot.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/DashboardInput.h"
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vector3;
namespace Math = engine::Math;

namespace {

constexpr float KMH = 3.6f;

Vector3 Flat(const Vector3& v) {
    return Vector3(v.x, 0.f, v.z);
}

} // namespace

float Autopilot::RouteLength() const {
    return lengths_.empty() ? 0.f : lengths_.back();
}

void Autopilot::Prepare() {
    lengths_.assign(route.size(), 0.f);
    for (std::size_t i = 1; i < route.size(); ++i)
        lengths_[i] = lengths_[i - 1] + glm::length(Flat(route[i] - route[i - 1]));
    segment_ = 0;
    prepared_ = true;
    arrived_ = false;
}

Vector3 Autopilot::PointAt(float distance) const {
    if (route.empty()) return Vector3(0.f);
    if (distance <= 0.f) return route.front();
    if (distance >= RouteLength()) return route.back();
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    const std::size_t i = static_cast<std::size_t>(it - lengths_.begin()) - 1;
    const float span = lengths_[i + 1] - lengths_[i];
    const float t = span > 0.f ? (distance - lengths_[i]) / span : 0.f;
    return route[i] + (route[i + 1] - route[i]) * t;
}

float Autopilot::CurvatureAt(float distance) const {
    // Turn of the heading over a few metres either side, per metre.
    const float h = 4.f;
    const Vector3 a = Flat(PointAt(distance - h)), b = Flat(PointAt(distance)),
                  c = Flat(PointAt(distance + h));
    const Vector3 u = b - a, v = c - b;
    if (glm::length(u) < 0.1f || glm::length(v) < 0.1f) return 0.f;
    const float turn = Math::Angle(u, v) * Math::DEG2RAD;
    return turn / std::max(1.f, 0.5f * (glm::length(u) + glm::length(v)));
}

void Autopilot::Locate(const Vector3& position) {
    // The nearest point of the route, looking a few segments around the
    // last one so that a route that passes near itself never jumps ahead.
    const std::size_t from = segment_ > 3 ? segment_ - 3 : 0;
    const std::size_t to = std::min(route.size() - 1, segment_ + 12);
    float best = 1e30f;
    for (std::size_t i = from; i < to; ++i) {
        const Vector3 a = Flat(route[i]), b = Flat(route[i + 1]);
        const Vector3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.f ? Math::Clamp(glm::dot(Flat(position) - a, ab) / len2, 0.f, 1.f) : 0.f;
        const float gap = glm::length(Flat(position) - (a + ab * t));
        if (gap < best) {
            best = gap;
            segment_ = i;
            progress_ = lengths_[i] + (lengths_[i + 1] - lengths_[i]) * t;
        }
    }
}

void Autopilot::OnStart() {
    if (!vehicle) vehicle = GetComponent<engine::VehicleController>();
    Restart();
}

void Autopilot::Restart() {
    Prepare();
    // A bus placed part-way along the route (a resumed drive) takes it up
    // from the nearest point.
    if (engine::VehicleController* v = vehicle.Get(); v && route.size() >= 2) {
        const Vector3 here = v->Owner().GetTransform().Position();
        float best = 1e30f;
        for (std::size_t i = 0; i + 1 < route.size(); ++i) {
            const float gap = glm::length(Flat(here - route[i]));
            if (gap < best) {
                best = gap;
                segment_ = i;
            }
        }
        Locate(here);
    }
}

void Autopilot::Hold(bool gas, bool brake, float steer) {
    engine::DashboardInput::gasHeld = gas;
    engine::DashboardInput::brakeHeld = brake;
    engine::DashboardInput::buttonSteer = Math::Clamp(steer, -1.f, 1.f);
}

void Autopilot::OnLateUpdate() {
    engine::VehicleController* v = vehicle.Get();
    if (!v || route.size() < 2) return;
    if (!prepared_) Prepare();
    const engine::Transform& t = v->Owner().GetTransform();
    Locate(t.Position());
    const float speed = v->forwardSpeed / KMH; // m/s
    const float remaining = RouteLength() - progress_;

    if (arrived_ || (remaining < arriveRadius && std::abs(speed) < 0.3f)) {
        Hold(false, true, 0.f);
        if (!arrived_) {
            arrived_ = true;
            onArrived.Invoke();
        }
        return;
    }

    // Steering: aim at a point ahead, further the faster the bus goes.
    const float lookAhead = Math::Clamp(5.f + std::max(0.f, speed) * 0.7f, 5.f, 20.f);
    const Vector3 aim = PointAt(progress_ + lookAhead);
    const Vector3 toAim = Flat(aim - t.Position());
    const float alpha = Math::SignedAngle(Flat(t.Forward()), toAim, Math::UP) * Math::DEG2RAD;
    const float wheelBase = 6.f;
    const float wheelAngle =
        std::atan2(2.f * wheelBase * std::sin(alpha), std::max(1.f, glm::length(toAim))) * Math::RAD2DEG;
    const float lock = std::max(1.f, v->steering.MaxAngle(v->speed));
    const float steer = wheelAngle / lock;

    // Speed: the lowest of the cruise, what each bend ahead allows (given
    // the distance to brake for it) and what stopping at the end allows.
    float target = cruiseSpeed / KMH;
    for (float d = 0.f; d <= 70.f; d += 3.f) {
        const float k = CurvatureAt(progress_ + d);
        if (k <= 1e-4f) continue;
        const float bend = std::sqrt(lateralGrip / k);
        target = std::min(target, std::sqrt(bend * bend + 2.f * brakeRate * d));
    }
    target = std::min(target, std::sqrt(std::max(0.f, 2.f * brakeRate * (remaining - 1.f))));
    if (trafficLayers != 0) {
        const float reach = target * target / (2.f * brakeRate) + headway + 10.f;
        target =
            std::min(target, std::sqrt(std::max(0.f, 2.f * brakeRate * (ClearAhead(*v, reach) - headway))));
    }
    targetSpeed_ = target * KMH;

    // Pedals are on or off, as under a finger: hold each for a share of
    // the frames that grows with how far the speed is off.
    const float error = target - speed;
    float gasShare = 0.f, brakeShare = 0.f;
    if (error > 0.3f)
        gasShare = Math::Clamp(0.25f + error * 0.35f, 0.f, 1.f);
    else if (error > -0.4f)
        gasShare = Math::Clamp(0.18f * target / std::max(1.f, cruiseSpeed / KMH), 0.f, 0.4f);
    else
        brakeShare = Math::Clamp(-error * 0.3f, 0.15f, 1.f);
    if (target < 0.3f) {
        gasShare = 0.f;
        brakeShare = 1.f;
    }
    gasDuty_ += gasShare;
    brakeDuty_ += brakeShare;
    const bool gas = gasDuty_ >= 1.f;
    const bool brake = brakeDuty_ >= 1.f;
    if (gas) gasDuty_ -= 1.f;
    if (brake) brakeDuty_ -= 1.f;
    Hold(gas && !brake, brake, steer);
}

float Autopilot::ClearAhead(const engine::VehicleController& v, float reach) const {
    const engine::Transform& t = v.Owner().GetTransform();
    const auto* body = v.Owner().GetComponent<engine::RigidBody>();
    // From the middle at knee height, so that a car or a motorcycle is seen
    // whatever the bus's length; the bus's own body is left out.
    const Vector3 from = t.Position() + Vector3(0.f, 1.f, 0.f);
    const Vector3 way = Flat(t.Forward());
    if (glm::dot(way, way) < 1e-6f) return reach;
    engine::RayHit hit;
    if (!engine::Physics::Raycast(from, glm::normalize(way), hit, reach + frontReach, trafficLayers,
                                  engine::eTriggerQuery::Ignore, body))
        return reach;
    return std::max(0.f, hit.distance - frontReach);
}

void Autopilot::OnDisable() {
    // Take the fingers off the dashboard.
    Hold(false, false, 0.f);
}

} // namespace content
