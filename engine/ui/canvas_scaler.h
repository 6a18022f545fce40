// Decides how large one canvas unit is on the screen, for the screen-overlay
// canvas on the same object.
//
// Constant pixel size: a fixed factor (1 unit = factor pixels). Scale with
// screen size: the canvas is laid out for a reference resolution and scaled to
// the screen, matching its width (0), its height (1) or a blend between them:
//   factor = 2 ^ lerp(log2(screenWidth / refWidth), log2(screenHeight / refHeight), match)
// The canvas reads the factor every frame, so a resized window re-scales at once.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode GetScaleMode() const { return _mode; }
  void SetScaleMode(ScaleMode mode) { _mode = mode; }
  // Constant pixel size: canvas pixels per unit (values below 0.01 are taken as 0.01).
  float ConstantScaleFactor() const { return _constantScaleFactor; }
  void SetConstantScaleFactor(float factor);
  Vector2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
  // 0 matches the width, 1 the height; clamped to 0..1.
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);

  // The factor for a screen of this size, pixels. Never 0: a zero or
  // negative size or reference falls back to 1.
  float ComputeScaleFactor(float screenWidth, float screenHeight) const;

 private:
  ScaleMode _mode = ScaleMode::ConstantPixelSize;
  float _constantScaleFactor = 1.0f;
  Vector2 _referenceResolution{800.0f, 600.0f};
  float _match = 0.0f;
};

}  // namespace engine
