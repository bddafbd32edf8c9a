/*
 * Holds a colour as four floats and converts it to and from a packed 32-bit value. Arithmetic and
 * interpolation leave channels unbounded; limiting to a byte happens only while packing.
 */
#pragma once

#include <cstdint>
#include <ostream>

#include "platform/math/Mathf.h"

namespace dots::platform {

// Linear float channels, nominally in [0,1]; values outside are kept until ToRgba32.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  // A default colour is fully transparent black, equal to Clear(), whereas the constructor below
  // makes a colour opaque when alpha is left out.
  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Orange() { return {1.0f, 0.5f, 0.0f, 1.0f}; }

  static constexpr Color LerpUnclamped(Color from, Color to, float t) {
    return {Mathf::LerpUnclamped(from.r, to.r, t), Mathf::LerpUnclamped(from.g, to.g, t),
            Mathf::LerpUnclamped(from.b, to.b, t), Mathf::LerpUnclamped(from.a, to.a, t)};
  }
  // Only t is clamped, so channels already outside [0,1] in the inputs stay outside in the result.
  static constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }

  // 0xRRGGBBAA.
  static constexpr Color FromRgba32(std::uint32_t rgba) {
    // Each shift brings one byte to the bottom and Channel masks off the rest: 0xFF8000FF gives r
    // = 1, g = 128/255 (about 0.502), b = 0, a = 1.
    return {Channel(rgba >> 24), Channel(rgba >> 16), Channel(rgba >> 8), Channel(rgba)};
  }
  // Byte returns an unsigned 32-bit value, so shifting red by 24 cannot overflow into a sign bit.
  // A value unpacked by FromRgba32 packs back to the same bits.
  constexpr std::uint32_t ToRgba32() const { return (Byte(r) << 24) | (Byte(g) << 16) | (Byte(b) << 8) | Byte(a); }

  friend constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
  // Alpha is scaled with the other channels, so halving an opaque colour also makes it half
  // transparent.
  friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
  friend constexpr Color operator*(float s, Color c) { return c * s; }
  friend constexpr bool operator==(const Color&, const Color&) = default;

  friend std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
  }

 private:
  static constexpr float Channel(std::uint32_t bits) { return static_cast<float>(bits & 0xFFu) / 255.0f; }
  // Written so NaN lands on 0 instead of reaching an undefined float-to-int cast.
  static constexpr std::uint32_t Byte(float channel) {
    if (!(channel > 0.0f)) {
      return 0u;
    }
    if (channel >= 1.0f) {
      return 255u;
    }
    // Adding 0.5 rounds to nearest before the cast truncates: 0.5 becomes 127.5 + 0.5 = 128, or
    // 0x80.
    return static_cast<std::uint32_t>(channel * 255.0f + 0.5f);
  }
};

}  // namespace dots::platform
