/*
 * Makes a canvas scaled to its reference size and hands back the rectangle to lay UI out in,
 * adding an inset child only when some edge has to be kept clear.
 */
#include "game/scenes/portrait_canvas.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"

namespace game {

engine::RectTransform& PortraitCanvas::Create(std::string_view name) {
  engine::GameObject& canvasObject = engine::GameObject::CreateUI(std::string(name));
  canvasObject.AddComponent<engine::Canvas>();
  auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
  scaler.SetScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({kReferenceWidth, kReferenceHeight});
  scaler.SetMatchWidthOrHeight(0.5f);
  const auto [top, right, bottom, left] = SafeAreaInsets();
  if (top == 0 && right == 0 && bottom == 0 && left == 0) return *canvasObject.rectTransform();
  engine::RectTransform& safe = *engine::GameObject::CreateUI(kSafeAreaName, &canvasObject.transform()).rectTransform();
  safe.SetAnchors({0, 0}, {1, 1});
  safe.SetPivot({0.5f, 0.5f});
  // Stretched to the canvas less the insets: the size shrinks by both sides, the centre moves by their difference.
  safe.SetSizeDelta({-(left + right), -(top + bottom)});
  // With insets of 100 at the top and 40 at the bottom, the height shrinks by 140 and the centre
  // moves by (40 - 100) / 2 = -30, downwards, so each edge is cleared by its own amount.
  safe.SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
  return safe;
}

}  // namespace game
