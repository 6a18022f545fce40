// Where the ad network puts a banner on the screen, by the network's own codes,
// and the size it asks for, in density-independent pixels.
#pragma once

#include <cstdint>

namespace engine {

enum class AdPosition : std::int32_t {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6,
};

struct AdSize {
  int width = 320;
  int height = 50;

  // The network's standard banner.
  static constexpr AdSize Banner() { return {320, 50}; }
};

}  // namespace engine

namespace engine {

// The point of the screen a banner at `position` sticks to, as a fraction of the
// screen from its bottom-left corner; also the banner's own pivot. Codes outside
// the list are centred.
struct AdAnchor {
  float x = 0.5f;
  float y = 0.5f;

  static constexpr AdAnchor Of(AdPosition position) {
    switch (position) {
      case AdPosition::Top: return {0.5f, 1.0f};
      case AdPosition::Bottom: return {0.5f, 0.0f};
      case AdPosition::TopLeft: return {0.0f, 1.0f};
      case AdPosition::TopRight: return {1.0f, 1.0f};
      case AdPosition::BottomLeft: return {0.0f, 0.0f};
      case AdPosition::BottomRight: return {1.0f, 0.0f};
      default: return {0.5f, 0.5f};
    }
  }
};

}  // namespace engine
