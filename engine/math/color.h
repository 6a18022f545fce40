// A colour with float channels in 0..1 (values outside are allowed while tweening).
#pragma once

#include <cstdint>

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float _r, float _g, float _b, float _a = 1.0f) : r(_r), g(_g), b(_b), a(_a) {}

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  // Channel-wise product: a tint applied to a colour.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color Lerp(Color x, Color y, float t) { return x + (y - x) * t; }

  // Hue, saturation and value, each 0..1: hue 0 is red, 1/3 green, 2/3 blue.
  struct Hsv {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
  };
  // The opaque colour of a hue, saturation and value. The hue goes round (1.25
  // is 0.25, -0.25 is 0.75); saturation and value are held to 0..1.
  static Color HSVToRGB(float h, float s, float v);
  // The hue (0 up to, not including, 1), saturation and value of a colour's
  // red, green and blue, each held to 0..1 first; alpha plays no part. A grey
  // has hue 0 and saturation 0.
  static Hsv RGBToHSV(Color color);

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  // 0..255 channel for drawing; clamps and rounds.
  static constexpr std::uint8_t ToByte(float channel) {
    float c = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
    return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
  }
};

}  // namespace engine
