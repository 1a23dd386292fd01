/*
 * Small value types for 2D work (vectors, a z rotation, a colour, a rectangle) and the scalar
 * helpers used with them. Vector2 and Vector3 convert into each other implicitly, so a Vector3 can
 * go wherever a Vector2 is taken, losing its z on the way. Equality on these types is exact, with
 * no tolerance for rounding.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;
constexpr float kRad2Deg = 180.0f / 3.14159265358979323846f;

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vector2&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Takes no square root, so compare it with a squared distance: (3, 4) gives 25, not 5.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // A zero vector stays zero.
  Vector2 Normalized() const {
    float m = Magnitude();
    // Lengths up to 1e-5 also give zero, which keeps the division away from tiny divisors; (3, 4)
    // gives (0.6, 0.8).
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }
  static constexpr Vector2 Up() { return {0, 1}; }
  static constexpr Vector2 Down() { return {0, -1}; }
  static constexpr Vector2 Left() { return {-1, 0}; }
  static constexpr Vector2 Right() { return {1, 0}; }
};

inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's own

  // With v a Vector3, v * 2.0f keeps z, but 2.0f * v converts through here and yields a Vector2.
  constexpr operator Vector2() const { return {x, y}; }  // NOLINT
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vector3&) const = default;
  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
};

// Rotations in this 2D world are about z only; the quaternion keeps the engine's shape for callers
// that pass rotations through (spawns, copies).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {}; }
  static Quaternion EulerZ(float degrees) {
    // A quaternion stores half the angle: 90 degrees gives z and w of about 0.707, and ZDegrees
    // doubles it back to 90.
    float half = degrees * kDeg2Rad * 0.5f;
    return {0, 0, std::sin(half), std::cos(half)};
  }
  // Ignores x and y. The result lies within -360 to 360 and is not wrapped to 180: 270 comes back
  // as 270, but 400 as -320.
  float ZDegrees() const { return 2.0f * std::atan2(z, w) * kRad2Deg; }
  constexpr bool operator==(const Quaternion&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  // All four edges count as inside, so a point on the border shared by two rectangles is in both.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// t is clamped, so the result never runs past the ends: Lerp(10, 20, 1.5) gives 20.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp(t, 0, 1); }
// A colour channel as the byte SDL takes: clamped to [0, 1], rounded to the nearest step.
inline std::uint8_t ChannelByte(float v) { return static_cast<std::uint8_t>(Clamp(v, 0, 1) * 255.0f + 0.5f); }

}  // namespace engine
