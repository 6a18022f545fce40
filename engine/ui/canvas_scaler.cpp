/*
 * Clamps the scaler's settings as they are stored and works out the canvas factor for a given
 * screen size.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

void CanvasScaler::SetConstantScaleFactor(float factor) { _constantScaleFactor = std::max(factor, 0.01f); }

void CanvasScaler::SetMatchWidthOrHeight(float match) { _match = Mathf::Clamp01(match); }

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
  if (_mode == ScaleMode::ConstantPixelSize) return _constantScaleFactor;
  if (screenWidth <= 0.0f || screenHeight <= 0.0f || _referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f)
    return 1.0f;
  float logWidth = std::log2(screenWidth / _referenceResolution.x);
  float logHeight = std::log2(screenHeight / _referenceResolution.y);
  // For a 1600x600 screen, an 800x600 reference and a match of 0.5, the logs are 1 and 0, their
  // blend is 0.5 and the factor is about 1.41.
  return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, _match));
}

}  // namespace engine
