#include "engine/physics/WheelSolver.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ClosestRayCallback.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
using bullet::FromBt;
using bullet::ToBt;

namespace {

constexpr float MAX_WHEEL_SPEED = 400.f; // rad/s, a wheel spinning in the air stops there
constexpr float SLIP_REFERENCE_SPEED = 1.f;
// A vehicle held on its brakes this still for this long is put to sleep.
constexpr float REST_SPEED = 0.01f; // m/s
constexpr float REST_SPIN = 0.01f;  // rad/s
constexpr float REST_TIME = 0.5f;   // s
// A wheel's ray that finds its ground moved by more than this wakes it.
constexpr float REST_GROUND_SHIFT = 1e-4f; // m

// A torque or angle that is not a number (a division by zero upstream)
// counts as none.
float OrZero(float value) {
    return std::isfinite(value) ? value : 0.f;
}

bool Finite(const WheelFrictionCurve& c) {
    return std::isfinite(c.extremumSlip) && std::isfinite(c.extremumValue) &&
           std::isfinite(c.asymptoteSlip) && std::isfinite(c.asymptoteValue) && std::isfinite(c.stiffness);
}

// The first of the wheel's inputs that is not a number, or null. Without
// every input of its shape, spring and grip the wheel cannot be solved.
const char* NonFiniteInput(const WheelCollider& wc, bool& solvable) {
    const struct {
        const char* name;
        bool finite;
        bool shape;
    } inputs[] = {
        {"radius", std::isfinite(wc.radius), true},
        {"mass", std::isfinite(wc.mass), true},
        {"suspensionDistance", std::isfinite(wc.suspensionDistance), true},
        {"spring", std::isfinite(wc.spring), true},
        {"damper", std::isfinite(wc.damper), true},
        {"targetPosition", std::isfinite(wc.targetPosition), true},
        {"forwardFriction", Finite(wc.forwardFriction), true},
        {"sidewaysFriction", Finite(wc.sidewaysFriction), true},
        {"motorTorque", std::isfinite(wc.motorTorque), false},
        {"brakeTorque", std::isfinite(wc.brakeTorque), false},
        {"steerAngle", std::isfinite(wc.steerAngle), false},
    };
    const char* first = nullptr;
    solvable = true;
    for (const auto& input : inputs) {
        if (input.finite) continue;
        if (!first) first = input.name;
        if (input.shape) solvable = false;
    }
    return first;
}

// Sets whether the wheel can be solved this step and the torques and
// steer angle the tyre pass uses; a bad input is logged once for as long
// as it lasts.
void CheckInputs(WheelCollider& wc, bool& solvable, bool& logged, float& motor, float& brake, float& steer) {
    // One sum is finite exactly when every term is (short of values near
    // the float range), which keeps the common case to a few additions.
    const float sum = wc.radius + wc.mass + wc.suspensionDistance + wc.spring + wc.damper +
                      wc.targetPosition + wc.forwardFriction.extremumSlip + wc.forwardFriction.extremumValue +
                      wc.forwardFriction.asymptoteSlip + wc.forwardFriction.asymptoteValue +
                      wc.forwardFriction.stiffness + wc.sidewaysFriction.extremumSlip +
                      wc.sidewaysFriction.extremumValue + wc.sidewaysFriction.asymptoteSlip +
                      wc.sidewaysFriction.asymptoteValue + wc.sidewaysFriction.stiffness + wc.motorTorque +
                      wc.brakeTorque + wc.steerAngle;
    if (std::isfinite(sum)) {
        motor = wc.motorTorque;
        brake = std::max(wc.brakeTorque, 0.f);
        steer = wc.steerAngle;
        solvable = true;
        logged = false;
        return;
    }
    motor = OrZero(wc.motorTorque);
    brake = std::max(OrZero(wc.brakeTorque), 0.f);
    steer = OrZero(wc.steerAngle);
    const char* bad = NonFiniteInput(wc, solvable);
    if (!bad) {
        logged = false;
        return;
    }
    if (logged) return;
    logged = true;
    const RigidBody* body = wc.AttachedRigidBody();
    Log::Error("physics: wheel '", wc.Owner().Name(), "' of '",
               body ? body->Owner().Name() : std::string("?"), "' was given a ", bad,
               " that is not a number; ", solvable ? "it counts as 0" : "the wheel carries nothing",
               " until it is one");
}

// The wheel's ray, from its origin down the body's up axis. Bullet's
// default ray test against convex shapes is an approximate cast whose hit
// wanders by fractions of a millimetre from step to step; a bus's stiff
// springs turned that into a tremble of 0.1-0.2 km/h on box-shaped ground.
// The GJK cast finds the same surface every step.
bool CastWheelRay(const WheelCollider& wc, const Vector3& up, const btCollisionWorld& world,
                  ClosestRayCallback& ray, float& compression, float& bump) {
    const float travel = std::max(wc.suspensionDistance, 0.f);
    const float radius = std::max(wc.radius, 0.01f);
    const float length = travel + radius;
    const Vector3 origin = wc.GetTransform().Position();
    ray.m_rayFromWorld = ToBt(origin);
    ray.m_rayToWorld = ToBt(origin - up * length);
    ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit() || !ray.record) return false;
    const float raw = travel + radius - ray.m_closestHitFraction * length;
    compression = std::clamp(raw, 0.f, travel);
    bump = std::max(0.f, raw - travel);
    return true;
}

QueryFilter WheelFilter(const BodyRecord& record, const PhysicsWorld& physics) {
    QueryFilter filter;
    filter.world = &physics;
    filter.triggers = false;
    filter.exclude = &record;
    filter.collideLayer = record.rigidBody->Owner().Layer();
    return filter;
}

} // namespace

void WheelSolver::ComputeLoads(BodyRecord& record, const Vector3& gravity) {
    record.loadsDirty = false;
    const std::size_t n = record.wheels.size();
    if (n == 0 || !record.body) return;
    const RigidBody& rb = *record.rigidBody;
    const float weight = rb.IsKinematic() || !rb.UseGravity() ? 0.f : rb.Mass() * glm::length(gravity);
    const Transform& t = rb.GetTransform();
    const Quaternion inverse = glm::inverse(t.Rotation());
    const Vector3 com = t.Position() + t.Rotation() * record.comOffset;
    // sum F = W, sum F x = 0, sum F z = 0 about the centre of mass.
    std::vector<float> xs(n), zs(n), loads(n, weight / float(n));
    glm::dmat3 a(0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 local = inverse * (record.wheels[i]->GetTransform().Position() - com);
        xs[i] = local.x;
        zs[i] = local.z;
        const glm::dvec3 row(1.0, local.x, local.z);
        a += glm::outerProduct(row, row);
    }
    if (std::fabs(glm::determinant(a)) > 1e-6) {
        const glm::dvec3 lambda = glm::inverse(a) * glm::dvec3(weight, 0.0, 0.0);
        float sum = 0.f;
        for (std::size_t i = 0; i < n; ++i) {
            loads[i] = std::max(0.f, float(lambda.x + lambda.y * xs[i] + lambda.z * zs[i]));
            sum += loads[i];
        }
        if (sum > 0.f)
            for (float& l : loads)
                l *= weight / sum;
    }
    for (std::size_t i = 0; i < n; ++i)
        record.wheels[i]->preload_ = loads[i];
}

void WheelSolver::Step(BodyRecord& record, const PhysicsWorld& physics, const btCollisionWorld& world,
                       const Vector3& gravity, float dt) {
    const QueryFilter filter = WheelFilter(record, physics);
    if (record.loadsDirty) {
        ComputeLoads(record, gravity);
        if (record.resting) Wake(record);
    }
    if (record.resting) {
        if (StaysAtRest(record, world, filter)) return;
        Wake(record);
    }
    WheelSolver solver(record, gravity, dt);
    solver.SuspensionPass(world, filter);
    const int steps = std::clamp(record.rigidBody->VehicleSubsteps(), 1, 32);
    const float h = dt / float(steps);
    for (int step = 0; step < steps; ++step)
        solver.TyrePass(step, h);
    solver.Finish();
    solver.CountRest();
}

bool WheelSolver::StaysAtRest(BodyRecord& record, const btCollisionWorld& world, const QueryFilter& filter) {
    // Anything that moved the body (a push, a teleport, a contact from a
    // moving body) has woken it in Bullet already.
    if (record.body->getActivationState() != ISLAND_SLEEPING) return false;
    const Vector3 up = FromBt(record.body->getWorldTransform().getRotation()) * Math::UP;
    for (WheelCollider* wheel : record.wheels) {
        const WheelCollider& wc = *wheel;
        // The driver let go of the brake or drives: solve again, and if it
        // still holds, it comes back to rest after REST_TIME.
        if (wc.motorTorque != wc.restMotor_ || wc.brakeTorque != wc.restBrake_) return false;
        // The ground it stands on went away or moved.
        ClosestRayCallback ray(btVector3(0, 0, 0), btVector3(0, 0, 0), filter);
        float compression = 0.f, bump = 0.f;
        if (!CastWheelRay(wc, up, world, ray, compression, bump)) return false;
        if (ray.record->collider != wc.ground_.Get() || ray.record->body) return false;
        if (std::fabs(compression - wc.compression_) > REST_GROUND_SHIFT || bump > 0.f) return false;
    }
    return true;
}

void WheelSolver::Sleep(BodyRecord& record) {
    record.resting = true;
    record.body->setLinearVelocity(btVector3(0, 0, 0));
    record.body->setAngularVelocity(btVector3(0, 0, 0));
    record.body->forceActivationState(ISLAND_SLEEPING);
    for (WheelCollider* wc : record.wheels) {
        wc->restMotor_ = wc->motorTorque;
        wc->restBrake_ = wc->brakeTorque;
    }
}

void WheelSolver::Wake(BodyRecord& record) {
    record.resting = false;
    record.restTime = 0.f;
    // Bullet's own sleeping would stop a slowly rolling vehicle: wheeled
    // bodies sleep only here.
    record.body->forceActivationState(DISABLE_DEACTIVATION);
}

void WheelSolver::CountRest() {
    bool still = simulate_ && groundStatic_ && glm::dot(v_, v_) < REST_SPEED * REST_SPEED &&
                 glm::dot(w_, w_) < REST_SPIN * REST_SPIN;
    for (const WheelCollider* wc : record_.wheels) {
        if (!still) break;
        still = wc->grounded_ && wc->angularVelocity_ == 0.f && wc->brake_ > 0.f &&
                std::fabs(wc->motor_) < wc->brake_;
    }
    record_.restTime = still ? record_.restTime + dt_ : 0.f;
    if (record_.restTime >= REST_TIME) Sleep(record_);
}

WheelSolver::WheelSolver(BodyRecord& record, const Vector3& gravity, float dt)
    : record_(record), rb_(*record.rigidBody), body_(*record.body),
      invInertia_(body_.getInvInertiaTensorWorld()), simulate_(!rb_.IsKinematic()), dt_(dt) {
    const btTransform& pose = body_.getWorldTransform();
    up_ = FromBt(pose.getRotation()) * Math::UP;
    com_ = FromBt(pose.getOrigin());
    invMass_ = body_.getInvMass();
    angularFactor_ = FromBt(body_.getAngularFactor());
    gravityStep_ = rb_.UseGravity() ? gravity * dt : Vector3(0, 0, 0);
    v_ = FromBt(body_.getLinearVelocity()) + gravityStep_;
    w_ = FromBt(body_.getAngularVelocity());
}

inline void WheelSolver::ApplyImpulse(const Vector3& j, const Vector3& r) {
    v_ += j * invMass_;
    w_ += FromBt(invInertia_ * ToBt(glm::cross(r, j))) * angularFactor_;
}

inline float WheelSolver::EffectiveMass(const Vector3& r, const Vector3& d) const {
    const Vector3 rd = glm::cross(r, d);
    const float k = invMass_ + glm::dot(rd, FromBt(invInertia_ * ToBt(rd)) * angularFactor_);
    return k > 1e-12f ? 1.f / k : 0.f;
}

void WheelSolver::SuspensionPass(const btCollisionWorld& world, const QueryFilter& filter) {
    for (WheelCollider* wheel : record_.wheels) {
        WheelCollider& wc = *wheel;
        CheckInputs(wc, wc.solvable_, wc.inputFaultLogged_, wc.motor_, wc.brake_, wc.steer_);
        if (!wc.solvable_) {
            groundStatic_ = false;
            wc.grounded_ = false;
            wc.compression_ = 0.f;
            wc.ground_ = nullptr;
            wc.hit_ = WheelHit{};
            continue;
        }
        WheelCollider::Contact& contact = wc.contact_;
        contact.radius = std::max(wc.radius, 0.01f);
        contact.inertia = 0.5f * std::max(wc.mass, 0.1f) * contact.radius * contact.radius;
        const float travel = std::max(wc.suspensionDistance, 0.f);
        ClosestRayCallback ray(btVector3(0, 0, 0), btVector3(0, 0, 0), filter);
        float compression = 0.f, bump = 0.f;
        wc.grounded_ = CastWheelRay(wc, up_, world, ray, compression, bump);
        if (!wc.grounded_) {
            groundStatic_ = false;
            wc.compression_ = 0.f;
            wc.ground_ = nullptr;
            wc.hit_ = WheelHit{};
            continue;
        }
        if (ray.record->body) groundStatic_ = false;
        const Vector3 point = FromBt(ray.m_hitPointWorld);
        const Vector3 normal = glm::normalize(FromBt(ray.m_hitNormalWorld));
        const Vector3 r = point - com_;
        // The damper reads the motion the step starts with, before gravity's share.
        const float compressionSpeed = -glm::dot(v_ - gravityStep_ + glm::cross(w_, r), up_);
        const float spring = std::max(wc.spring, 0.f), damper = std::max(wc.damper, 0.f);
        float force = wc.preload_ +
                      spring * (compression - std::clamp(wc.targetPosition, 0.f, 1.f) * travel) +
                      damper * compressionSpeed + 10.f * spring * bump;
        force = std::max(force, 0.f);
        wc.compression_ = compression;
        wc.ground_ = ray.record->collider;
        wc.hit_.point = point;
        wc.hit_.normal = normal;
        wc.hit_.collider = ray.record->collider;
        wc.hit_.force = force;
        if (!simulate_) continue;
        ApplyImpulse(normal * (force * dt_), r);
        // The tyre's frame on the ground and the masses it works against
        // stay the same through the step's tyre sub-steps.
        const Quaternion wheelRotation = wc.GetTransform().Rotation();
        // Most wheels do not steer: spare them the sine and cosine.
        Vector3 forward =
            wheelRotation *
            (wc.steer_ == 0.f ? Math::FORWARD : Math::AngleAxis(wc.steer_, Math::UP) * Math::FORWARD);
        forward = Math::SafeNormalize(forward - normal * glm::dot(forward, normal));
        contact.forward = forward;
        contact.side = glm::normalize(glm::cross(normal, forward));
        contact.arm = r;
        contact.massLong = EffectiveMass(r, contact.forward);
        contact.massLat = EffectiveMass(r, contact.side);
        contact.gripLong = wc.forwardFriction.Peak();
        contact.gripLat = wc.sidewaysFriction.Peak();
    }
}

void WheelSolver::TyrePass(int substep, float h) {
    // The pass works on locals: the stores into the wheels' hit records
    // could otherwise alias the members and force them to be reloaded.
    Vector3 v = v_, w = w_;
    const float invMass = invMass_;
    const Vector3 angularFactor = angularFactor_;
    const btMatrix3x3& invInertia = invInertia_;
    auto impulse = [&](const Vector3& j, const Vector3& r) {
        v += j * invMass;
        w += FromBt(invInertia * ToBt(glm::cross(r, j))) * angularFactor;
    };
    const std::size_t count = record_.wheels.size();
    for (std::size_t k = 0; k < count; ++k) {
        // Wheels are solved one after another; alternating the order
        // keeps that from pulling the vehicle to one side.
        WheelCollider& wc = *record_.wheels[substep % 2 == 0 ? k : count - 1 - k];
        if (!wc.solvable_) continue;
        const WheelCollider::Contact& contact = wc.contact_;
        const float radius = contact.radius, inertia = contact.inertia;
        const float brake = wc.brake_ * h;
        float omega = wc.angularVelocity_ + wc.motor_ * h / inertia;
        if (wc.grounded_ && simulate_) {
            const Vector3& forward = contact.forward;
            const Vector3& side = contact.side;
            const Vector3& r = contact.arm;
            const Vector3 pointVelocity = v + glm::cross(w, r);
            const float vLong = glm::dot(pointVelocity, forward);
            const float vLat = glm::dot(pointVelocity, side);
            const float mLong = contact.massLong;
            const float mLat = contact.massLat;

            // Wheel and ground locked together: their common speed
            // after the brake has taken what it can.
            const float joint = mLong + inertia / (radius * radius);
            const float momentum = mLong * vLong + inertia * omega / radius;
            const float brakeMomentum = brake / radius;
            const float common = std::fabs(momentum) <= brakeMomentum
                                     ? 0.f
                                     : (momentum - std::copysign(brakeMomentum, momentum)) / joint;
            float jLong = mLong * (common - vLong);
            float jLat = -mLat * vLat;

            const float load = wc.hit_.force;
            const float reference = std::max(std::fabs(vLong), SLIP_REFERENCE_SPEED);
            const float forwardSlip = (omega * radius - vLong) / reference;
            const float sidewaysSlip = vLat / reference;
            const float peakLong = contact.gripLong * load * h;
            const float peakLat = contact.gripLat * load * h;
            if (std::fabs(jLong) > peakLong)
                jLong = std::copysign(wc.forwardFriction.Sliding(forwardSlip) * load * h, jLong);
            if (std::fabs(jLat) > peakLat)
                jLat = std::copysign(wc.sidewaysFriction.Sliding(sidewaysSlip) * load * h, jLat);
            if (peakLong > 0.f && peakLat > 0.f) {
                const float e = (jLong / peakLong) * (jLong / peakLong) + (jLat / peakLat) * (jLat / peakLat);
                if (e > 1.f) {
                    const float s = 1.f / std::sqrt(e);
                    jLong *= s;
                    jLat *= s;
                }
            } else {
                jLong = jLat = 0.f;
            }
            impulse(forward * jLong + side * jLat, r);
            omega -= jLong * radius / inertia;
            wc.hit_.forwardDir = forward;
            wc.hit_.sidewaysDir = side;
            wc.hit_.forwardSlip = forwardSlip;
            wc.hit_.sidewaysSlip = sidewaysSlip;
        }
        // The brake stops the wheel but never turns it backwards.
        if (std::fabs(omega) * inertia <= brake)
            omega = 0.f;
        else
            omega -= std::copysign(brake / inertia, omega);
        wc.angularVelocity_ = std::clamp(omega, -MAX_WHEEL_SPEED, MAX_WHEEL_SPEED);
        wc.spinAngle_ = std::fmod(wc.spinAngle_ + wc.angularVelocity_ * h * Math::RAD2DEG, 360.f);
    }
    v_ = v;
    w_ = w;
}

void WheelSolver::Finish() {
    // With every input checked and the body checked before the step nothing
    // here can turn non-finite; should it anyway (a ground hit out of
    // range), the wheels stop and the body keeps the velocities it had.
    float spins = 0.f;
    for (const WheelCollider* wc : record_.wheels)
        spins += wc->angularVelocity_ + wc->spinAngle_;
    if (!std::isfinite(spins))
        for (WheelCollider* wc : record_.wheels)
            if (!std::isfinite(wc->angularVelocity_) || !std::isfinite(wc->spinAngle_))
                wc->angularVelocity_ = wc->spinAngle_ = 0.f;
    if (!simulate_) return;
    if (!std::isfinite(v_.x + v_.y + v_.z + w_.x + w_.y + w_.z)) return;
    body_.setLinearVelocity(ToBt(v_ - gravityStep_));
    body_.setAngularVelocity(ToBt(w_));
}

} // namespace engine
