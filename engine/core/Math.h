/*
 * Supplies plain value types whose operations return new values, apart from the compound
 * assignments, and which share no state. Angles are in degrees at the interface and become radians
 * only around the trigonometric calls. Vector2 and Vector3 convert into each other implicitly, and
 * Quaternion builds on Vector3 for its axes and rotations. Rotation code expects unit quaternions,
 * which the factory functions produce from a non-zero axis.
 */
#pragma once
// Vectors, rotations, colours and the small numeric helpers the game uses.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Far too small to serve as a general tolerance; it only lets Approximately accept values at or
// next to zero.
inline constexpr float Epsilon = 1.17549435e-38f;

// A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero, so they give 0. A reversed range works: from 10 to 0, the value
// 2.5 gives -7.5 / -10 = 0.75.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// Lands exactly on the target once within reach, so repeated calls do not overshoot. A negative
// maxDelta moves away from it.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Wraps an angle difference into (-180, 180].
inline float DeltaAngle(float current, float target) {
    // fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 gives
    // -340, then 20.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
// Round half to even, the rounding the game's formulas rely on.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline float Round(float v) { return std::nearbyint(v); }
// A plain cast would round towards zero: -0.5 gives -1 here, not 0.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger value: near 1000 it is about 0.001. The Epsilon term is
    // needed for two zeros, where the relative part is 0 and the strict comparison would fail.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
}  // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 right() { return {1, 0}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of each component, with no tolerance.
    constexpr bool operator==(const Vector2&) const = default;

    // Avoids the square root, which is enough for comparing lengths against a squared limit.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        float m = magnitude();
        // Very short vectors give zero instead of a division by almost nothing, so the result does
        // not always have length 1.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        // The zero test matters for a negative maxDelta, where equal points would otherwise reach
        // the division by m.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    // Signed angle in degrees from a to b.
    static float SignedAngle(Vector2 a, Vector2 b) {
        // Cross over dot, so the lengths cancel and neither vector needs normalizing.
        // Counterclockwise is positive: right to up gives 90, up to right gives -90.
        return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * Mathf::Rad2Deg;
    }
};
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is expected, with z as 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    // Also implicit, and drops z without notice.
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments sets the sign: right crossed with up gives forward, and swapping them
    // gives its negative.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    // Lets t leave 0..1, for overshooting motion: t = 1.5 ends half the distance beyond b.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Same guard as in Vector2: it also keeps equal points away from the division.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Quaternion {
    // The default is the identity rotation, not all zeros.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        // The axis may have any length above the normalizing limit. A zero axis has no direction
        // and does not give a unit quaternion.
        Vector3 a = axis.normalized();
        // Quaternions hold half the angle: 90 degrees about z gives (0, 0, 0.707, 0.707).
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Euler angles in degrees, applied z, then x, then y.
    static Quaternion Euler(float ex, float ey, float ez) {
        return AngleAxis(ey, {0, 1, 0}) * AngleAxis(ex, {1, 0, 0}) * AngleAxis(ez, {0, 0, 1});
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Rotation about z by the given degrees: the one rotation a 2D object usually has.
    static Quaternion FromZ(float degrees) { return AngleAxis(degrees, {0, 0, 1}); }

    // The right-hand rotation applies first, so a * b turns by b and then by a. Swapping them
    // generally changes the result.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates with two cross products instead of building a matrix. It holds only for a unit
    // quaternion; another length would distort the vector.
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    constexpr bool operator==(const Quaternion&) const = default;

    // The conjugate, which is the inverse only at unit length; call Normalized first if rounding
    // has built up.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        // A zero quaternion has no direction to keep, so it becomes the identity.
        return m > 0 ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b) {
        // q and -q are the same rotation, hence the absolute value. The cap keeps rounding from
        // pushing acos out of its range.
        float d = std::min(std::fabs(Dot(a, b)), 1.0f);
        // Rotations less than roughly 0.16 degrees apart count as equal, which lets RotateTowards
        // finish on its target.
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }
    // Spherical interpolation along the shorter arc; t is clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        float d = Dot(a, b);
        if (d < 0) {
            // Negating b leaves its rotation unchanged but puts it on the near side, so the path
            // takes the shorter way round.
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // Nearly equal rotations would divide by a sine close to 0. A straight blend is very close
        // to the arc there, and normalizing restores unit length.
        if (d > 0.9995f) {
            return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                              a.w + (b.w - a.w) * t}
                .Normalized();
        }
        float theta = std::acos(d);
        float s = std::sin(theta);
        // The weights keep the turning speed even. For rotations 90 degrees apart theta is 45
        // degrees, so t = 0.5 gives both weights 0.383 / 0.707 = 0.541.
        float wa = std::sin((1 - t) * theta) / s;
        float wb = std::sin(t * theta) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    // Cheaper than Slerp, with the same path and ends, but the turning speed varies along the way.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        t = Mathf::Clamp01(t);
        if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
        float angle = Angle(from, to);
        // Returns before dividing by the angle.
        if (angle == 0.0f) return to;
        // Turns the step into a fraction of the arc: 30 degrees out of 90 gives t = 1/3. Capping
        // at 1 stops it at the target.
        return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
    }
    // Rotation taking +x of a flat object to face the direction; a zero direction gives identity.
    static Quaternion FaceDirection2D(Vector2 dir) {
        if (dir.sqrMagnitude() < 1e-12f) return identity();
        // Up, (0, 1), gives 90 degrees. The length of the direction does not matter.
        return FromZ(std::atan2(dir.y, dir.x) * Mathf::Rad2Deg);
    }
    // The z angle in degrees, in [0, 360).
    float zAngle() const {
        // Measures where the x axis ends up in the xy plane, so for a pure z rotation this is the
        // angle itself. -90 is reported as 270.
        Vector3 r = (*this) * Vector3{1, 0, 0};
        float a = std::atan2(r.y, r.x) * Mathf::Rad2Deg;
        return a < 0 ? a + 360.0f : a;
    }
    // Euler angles in degrees in [0, 360), the inverse of Euler().
    Vector3 eulerAngles() const;
};

struct Color {
    // Opaque black by default. Channels are not limited to 0..1 until To8Bit clamps them.
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    // From 8-bit channels; every 8-bit value comes back exactly through To8Bit.
    static constexpr Color From8Bit(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static std::uint8_t To8Bit(float c) {
        // Rounds to nearest, since truncating could turn a product just under a whole number into
        // the value below. Input outside 0..1 becomes 0 or 255.
        return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(c) * 255.0f));
    }
    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

// Channel by channel, as tints combine.
constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct Rect {
    // x and y are the minimum corner, not the centre.
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const {
        // All four edges count as inside, so a point on the border of two touching rects is in
        // both. A negative width or height contains nothing.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
