#pragma once
// Small value types of the engine: vectors, rotations, colours. Floats are 32-bit throughout.
#include <cmath>

namespace sprout {

inline constexpr float kPi = 3.14159265358979323846f;

// A 2-vector (pixels, canvas sizes, tap boxes).
struct Vec2 {
    float x = 0, y = 0;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

// A 3-vector (positions, scales, Euler angles in degrees).
struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(Vec3, Vec3) = default;
};

// Component-wise product (scales).
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// Component-wise quotient; a zero divisor component gives zero.
Vec3 InverseScale(Vec3 a, Vec3 divisor);
// Euclidean length.
inline float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
// Linear interpolation from a to b by t.
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// A rotation as a unit quaternion.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    friend constexpr bool operator==(Quat, Quat) = default;
};

// The identity rotation.
constexpr Quat Identity() { return {0, 0, 0, 1}; }
// Hamilton product: apply b, then a.
Quat operator*(Quat a, Quat b);
// The inverse of a unit quaternion.
constexpr Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
// Rotates a vector.
Vec3 Rotate(Quat q, Vec3 v);
// Rotation by `degrees` about a unit axis.
Quat AngleAxis(float degrees, Vec3 axis);
// Rotation from Euler angles in degrees, applied z first, then x, then y.
Quat FromEuler(Vec3 degrees);
// Euler angles in degrees, each in [0, 360), of the same z-x-y convention.
Vec3 ToEuler(Quat q);
// Scales a quaternion to unit length.
Quat Normalized(Quat q);
// Component-wise linear interpolation, normalised.
Quat Nlerp(Quat a, Quat b, float t);

// An RGBA colour with components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend constexpr bool operator==(Color, Color) = default;
};

// Parses six or eight hex digits (RRGGBB or RRGGBBAA), an optional leading '#'; false if malformed.
bool ParseHexColor(const char* text, Color& out);

}  // namespace sprout
