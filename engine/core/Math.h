#pragma once
// Vector maths on GLM with the helpers gameplay code reaches for.
// Axes: x right, y up, z forward; a positive angle about up turns right.
// Angles in this API are degrees unless a name says otherwise.

#define GLM_FORCE_DEPTH_ZERO_TO_ONE
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Linear RGBA in [0,1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    Vector4 ToVector() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;
};

namespace Math {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float DEG2RAD = PI / 180.f;
inline constexpr float RAD2DEG = 180.f / PI;
inline constexpr float EPSILON = 1e-6f;

inline const Vector3 UP{0, 1, 0};
inline const Vector3 FORWARD{0, 0, 1};
inline const Vector3 RIGHT{1, 0, 0};

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
// t is clamped to [0,1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
// Shortest signed difference between two angles, in (-180, 180].
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
bool Approximately(float a, float b);
float Sign(float value); // 1 for zero and positive, -1 for negative

Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
float Distance(const Vector3& a, const Vector3& b);
// Angle between two directions, in [0, 180].
float Angle(const Vector3& from, const Vector3& to);
// Angle from `from` to `to` about `axis`, positive when turning right about up.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 SafeNormalize(const Vector3& v, const Vector3& fallback = Vector3(0, 0, 1));

// Rotation applying z, then x, then y (roll, pitch, yaw): the order in
// which level designers think of a heading with some tilt.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
// Inverse of Euler, each angle in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Identity();

} // namespace Math
} // namespace engine
