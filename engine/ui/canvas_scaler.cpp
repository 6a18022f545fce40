/*
 * Turns the scaler's settings into the canvas factor, blending the width and height ratios as
 * logarithms.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

void CanvasScaler::SetConstantScaleFactor(float factor) { constantScaleFactor_ = std::max(factor, 0.01f); }

void CanvasScaler::SetMatchWidthOrHeight(float match) { match_ = Mathf::Clamp01(match); }

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return constantScaleFactor_;
  if (screenWidth <= 0.0f || screenHeight <= 0.0f || referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f)
    return 1.0f;
  // With match 0.5, a 1600x600 screen on an 800x600 reference gives logs 1 and 0, so the factor is
  // 2^0.5, about 1.41.
  float logWidth = std::log2(screenWidth / referenceResolution_.x);
  float logHeight = std::log2(screenHeight / referenceResolution_.y);
  return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match_));
}

}  // namespace engine
