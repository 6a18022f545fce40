// The screen canvas every scene of the game draws its UI on: portrait, laid out
// for a 1080 x 1920 reference and scaled to the window, matching width and
// height half and half so that 9:16 fits exactly and other shapes stay legible.
#pragma once

#include <string_view>

namespace engine {
class RectTransform;
}

namespace game {

class PortraitCanvas {
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  // A new canvas object of that name in the active scene; its rectangle.
  static engine::RectTransform& Create(std::string_view name = "Canvas");
};

}  // namespace game
