#include "content/bus/BusBody.h"

#include "game/Manager/EasySaveManager.h"

namespace content {
namespace {

// The chassis under either body: the collision box follows the body's
// outline, the axles, track and wheels are the shape's.
engine::VehicleDefinition OnChassis(engine::VehicleDefinition v, const BusShape& s) {
    v.bodySize = {s.width - 0.1f, s.height - 0.75f, s.length - 0.2f};
    v.frontAxle = s.frontAxle;
    v.wheelBase = s.frontAxle - s.rearAxle;
    v.track = s.track;
    v.wheelRadius = s.wheelRadius;
    return v;
}

} // namespace

const BusBody& BusBody::HighDeck() {
    static const BusBody body = [] {
        BusBody b{"SHD", BusShape(), {}};
        b.vehicle = OnChassis(engine::VehicleDefinition::Bus(), b.shape);
        return b;
    }();
    return body;
}

const BusBody& BusBody::DoubleDecker() {
    static const BusBody body = [] {
        BusBody b{"SDD", BusShape::DoubleDecker(), {}};
        engine::VehicleDefinition v = engine::VehicleDefinition::Bus();
        v.name = "double-decker";
        // A second deck of seats and its frame: 2.5 t more, and the load
        // sits higher. Stiffer springs keep it standing as high, yet with
        // its weight up there it leans a little further in a bend (at full
        // lock and 20 km/h about 3.3 degrees against the high-deck's 2.4).
        v.mass = 14500.f;
        v.centerOfMassHeight = 1.15f;
        v.spring = 235000.f;
        v.damper = 30000.f;
        // A bigger engine for the weight, and a taller front to push through the air.
        v.maxTorque = 1200.f;
        v.dragCoefficient = 4.2f;
        b.vehicle = OnChassis(v, b.shape);
        return b;
    }();
    return body;
}

const BusBody& BusBody::Chosen() {
    return EasySaveManager::IsSDD() ? DoubleDecker() : HighDeck();
}

} // namespace content
