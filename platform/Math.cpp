/*
 * Rotations here are quaternions, composed by the product and applied to vectors without forming a
 * matrix. FromEuler chains three AngleAxis turns, and ToEuler recovers the angles from the few
 * matrix entries it needs. Where a divisor or a length is zero, a fixed value (zero or the
 * identity) stands in for the division. A separate parser turns hex colour text into floats.
 */
#include "platform/Math.h"

#include <cctype>
#include <cstring>

namespace sprout {

Vec3 InverseScale(Vec3 a, Vec3 d) {
    auto div = [](float n, float m) { return m == 0 ? 0.0f : n / m; };
    return {div(a.x, d.x), div(a.y, d.y), div(a.z, d.z)};
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 Rotate(Quat q, Vec3 v) {
    // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part.
    Vec3 u{q.x, q.y, q.z};
    auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

Quat AngleAxis(float degrees, Vec3 axis) {
    // A quaternion holds half the angle, hence 360 and not 180: 90 degrees gives pi/4, so s and w
    // are both about 0.707.
    float half = degrees * kPi / 360.0f;
    float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat FromEuler(Vec3 d) {
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

namespace {
float WrapDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative remainder such as -0.000001 plus 360 rounds to exactly 360 in a float; this
    // brings it back to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Vec3 ToEuler(Quat q) {
    // Inverse of FromEuler (R = Ry * Rx * Rz): x = asin(-m12), y = atan2(m02, m22), z = atan2(m10, m11).
    const float toDeg = 180.0f / kPi;
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    // Rounding can push the sine just past 1, where asin would give NaN.
    float sx = std::fmax(-1.0f, std::fmin(1.0f, -m12));
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
        z = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: fold the whole turn about the vertical into y.
        y = std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
        z = 0;
    }
    return {WrapDegrees(x * toDeg), WrapDegrees(y * toDeg), WrapDegrees(z * toDeg)};
}

Quat Normalized(Quat q) {
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n == 0) return Identity();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quat Nlerp(Quat a, Quat b, float t) {
    return Normalized({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                       a.w + (b.w - a.w) * t});
}

bool ParseHexColor(const char* text, Color& out) {
    if (*text == '#') ++text;
    size_t n = std::strlen(text);
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
    // 255.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n; i += 2) {
        unsigned byte = 0;
        for (size_t k = i; k < i + 2; ++k) {
            int c = std::tolower(static_cast<unsigned char>(text[k]));
            if (!std::isxdigit(c)) return false;
            byte = byte * 16 + static_cast<unsigned>(std::isdigit(c) ? c - '0' : c - 'a' + 10);
        }
        v[i / 2] = byte;
    }
    // Written only after every digit has passed, so a failed parse leaves out untouched.
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

}  // namespace sprout
