// The palette and the distances the game's screens and dialogs share, on the
// 1080 x 1920 portrait canvas (at 540 x 960 every distance is halved and still
// reads). What a single screen alone uses stays with that screen.
#pragma once

#include "engine/math/color.h"

namespace game {

struct ScreenStyle {
  static constexpr engine::Color kPanelColor{0.11f, 0.12f, 0.21f, 0.98f};
  static constexpr engine::Color kPanelEdgeColor{0.35f, 0.3f, 0.75f, 1.0f};
  static constexpr engine::Color kTitleColor{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color kBodyColor{0.82f, 0.85f, 0.96f, 1.0f};
  // Captions and small print that step back from the body text.
  static constexpr engine::Color kDimColor{0.62f, 0.66f, 0.86f, 1.0f};
  static constexpr engine::Color kPrimaryColor{0.42f, 0.36f, 0.9f, 1.0f};
  static constexpr engine::Color kSecondaryColor{0.27f, 0.29f, 0.4f, 1.0f};
  static constexpr engine::Color kCoinColor{1.0f, 0.84f, 0.32f, 1.0f};
  // The game's two paddle colours, as accents.
  static constexpr engine::Color kLeftAccent{1.0f, 0.33f, 0.42f, 1.0f};
  static constexpr engine::Color kRightAccent{0.3f, 0.86f, 0.62f, 1.0f};
  // The darker track under a bar's or a slider's fill.
  static constexpr engine::Color kTrackColor{0.2f, 0.22f, 0.34f, 0.9f};

  static constexpr float kPadding = 60;
  static constexpr float kPanelEdge = 6;
  static constexpr float kButtonHeight = 150;
  static constexpr float kButtonGap = 40;
  // The corner radius of a button's face and of a panel's edge.
  static constexpr int kButtonRadius = 48;
  // A panel's face sits inside its edge, so its corners are a little tighter.
  static constexpr int kPanelFaceRadius = 44;
};

}  // namespace game
