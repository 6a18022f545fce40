/*
 * Makes a named UI object, gives it a canvas and a scaler that follows the window's size against
 * the shared portrait reference, and hands back the object's rectangle for the caller to build its
 * screens under.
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
  return *canvasObject.rectTransform();
}

}  // namespace game
