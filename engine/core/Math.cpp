/*
 * Stateless helpers for numbers, directions and rotations. Degrees are turned to radians only
 * around the glm and cmath calls. The wrapping helpers build on Repeat, and DeltaAngle adds the
 * choice of the shorter way round. Euler and EulerAngles rely on the same rotation order, so a
 * change to one needs the matching change in the other.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::Math {

float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
float Clamp01(float value) {
    return Clamp(value, 0.f, 1.f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// Equal ends would divide by zero and give 0 instead. The ends may be reversed: a = 10, b = 0,
// value = 4 gives -6 / -10 = 0.6.
float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.f;
    return Clamp01((value - a) / (b - a));
}

// Lands exactly on target once it is within one step, so it never swings around it. A negative
// maxDelta moves away from target.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Because floor rounds down, negative input wraps upward: t = -30 with length 360 gives -30 + 360
// = 330. The clamp catches rounding at the ends. length must be positive.
float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

// A triangle wave: with length 5, t = 7 gives 5 - |7 - 5| = 3, on the way back down.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}

// From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes
// -20.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.f);
    if (delta > 180.f) delta -= 360.f;
    return delta;
}

// The result is not wrapped: from 350 towards 10 by at most 15 it gives 365.
float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// The tolerance grows with the larger magnitude but stays at 8e-6 or more, as a purely relative
// one would vanish near zero.
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.f);
}

float Sign(float value) {
    return value >= 0.f ? 1.f : -1.f;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test still matters when maxDistance is negative, where the division below would
    // otherwise be by zero.
    if (distance <= maxDistance || distance == 0.f) return target;
    return current + delta / distance * maxDistance;
}

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.f;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    const float cosine = Clamp(glm::dot(from, to) / denominator, -1.f, 1.f);
    return std::acos(cosine) * RAD2DEG;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = Angle(from, to);
    // With up as axis, forward to right gives +90. Parallel and opposite directions have a zero
    // cross product and count as positive.
    const float sign = Sign(glm::dot(axis, glm::cross(from, to)));
    return unsignedAngle * sign;
}

// Dividing by the squared length lets the normal have other lengths than 1: v = (1, 2, 3) with
// normal (0, 2, 0) gives (1, 0, 3). A normal too short to define a plane leaves v as it is.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqrMag = glm::dot(planeNormal, planeNormal);
    if (sqrMag < EPSILON) return v;
    return v - planeNormal * (glm::dot(v, planeNormal) / sqrMag);
}

Vector3 SafeNormalize(const Vector3& v, const Vector3& fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

Quaternion Euler(float x, float y, float z) {
    const Quaternion qx = glm::angleAxis(x * DEG2RAD, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(y * DEG2RAD, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(z * DEG2RAD, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 EulerAngles(const Quaternion& q) {
    // R = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // In this rotation order the element equals -sin(x), which yields x on its own.
    const float r12 = m[2][1];
    float x, y, z;
    const float sx = Clamp(-r12, -1.f, 1.f);
    x = std::asin(sx);
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 degrees, y and z turn about the same axis and cannot be told apart,
        // so y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    auto wrap = [](float radians) {
        float degrees = radians * RAD2DEG;
        degrees = std::fmod(degrees, 360.f);
        if (degrees < 0.f) degrees += 360.f;
        // A tiny negative angle such as -0.00001 rounds to 360 after the addition, which would
        // break the half-open range.
        if (degrees >= 359.9999f) degrees = 0.f;
        return degrees;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * DEG2RAD, SafeNormalize(axis, Vector3(0, 1, 0)));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = SafeNormalize(forward);
    Vector3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Forward parallel to up: pick any right that is perpendicular.
        x = glm::cross(std::fabs(z.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    // Unit length already, since z and x are perpendicular unit vectors.
    const Vector3 y = glm::cross(z, x);
    glm::mat3 basis(x, y, z);
    return glm::normalize(glm::quat_cast(basis));
}

// q and -q are the same rotation, hence the fabs; the dot product is the cosine of half the angle,
// hence the doubling. Angles below roughly 0.16 degrees come out as exactly 0, which RotateTowards
// tests for.
float Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * RAD2DEG;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.f) return to;
    // The step as a share of the whole angle: 30 of 90 degrees gives t = 1/3, and the min prevents
    // overshoot.
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Quaternion Identity() {
    // The constructor takes w first.
    return Quaternion(1, 0, 0, 0);
}

} // namespace engine::Math
