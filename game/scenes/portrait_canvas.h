// The screen canvas every scene of the game draws its UI on: portrait, laid out
// for a 1080 x 1920 reference and scaled to the window, matching width and
// height half and half so that 9:16 fits exactly and other shapes stay legible.
#pragma once

#include <array>
#include <string_view>

namespace engine {
class RectTransform;
}

namespace game {

class PortraitCanvas {
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  // A new canvas object of that name in the active scene; the rectangle the
  // scene lays its UI out in: the canvas's own, or with safe-area insets its
  // "Safe Area" child, which leaves those edges free.
  static engine::RectTransform& Create(std::string_view name = "Canvas");

  // The edges of the screen the layout keeps clear, in canvas units: top, right,
  // bottom, left (a phone's notch and home bar; --safe-area on the desktop).
  // For the canvases made from now on.
  static void SetSafeAreaInsets(std::array<float, 4> insets) { SafeAreaInsets() = insets; }
  static std::array<float, 4>& SafeAreaInsets() {
    static std::array<float, 4> insets{};
    return insets;
  }
  static constexpr const char* kSafeAreaName = "Safe Area";
};

}  // namespace game
